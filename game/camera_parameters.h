// game/camera_parameters.h
// How the camera frames a board of one radius: its orthographic size and the glow's scale.
// A plain record set by the scene data.
//   CameraParameters{.levelRadius = 5, .cameraSize = 7.5f, .glowScale = 1.2f}
#pragma once

struct CameraParameters {
    float levelRadius = 0.f;
    float cameraSize = 5.f; // the camera's orthographic half height, world units
    float glowScale = 1.f;  // uniform scale of the glow under the board
};
