// engine/backend/sdl_gl/sdl_gl_app.h
// The windowed game: an SDL2 window (portrait, resizable, high-DPI aware) with an OpenGL 3.3
// core context (4x multisampling where offered, vsync where offered, the frame rate capped at
// Application::targetFrameRate() or 60), the GL renderer, SDL2_mixer audio (silent with a log
// line when the machine has none), mouse and touch fed to Input, focus and quit to the runtime.
// It runs the build list's first scene until the window closes or the game quits. A frame that
// would show nothing new is neither drawn nor swapped (the loop still runs at the cap, so input
// is read at once); a hidden or minimised window draws nothing and steps 10 times a second. F12
// saves a screenshot into the data folder; SIGUSR1 logs the frame rate since the last report.
// Returns the process exit code; with no display it prints one line saying how to run under a
// virtual display and returns 1.
//   SceneManager::SetBuildList({{"Loading", ComposeLoadingScene}, {"Game", ComposeGameScene}});
//   return RunWindowed({.title = "hexstack", .program = argv[0]});
#pragma once

#include <string>

namespace engine {

struct WindowOptions {
    std::string title = "hexstack";
    int width = 540; // points; the drawable may have more pixels on high-DPI screens
    int height = 960;
    std::string program = "hexstack"; // how the user started us, for the no-display hint
};

int RunWindowed(const WindowOptions& options);

// Saves what the window shows now as a PNG; false (logged) when it cannot. Only while running.
bool SaveScreenshot(const std::string& path);

} // namespace engine
