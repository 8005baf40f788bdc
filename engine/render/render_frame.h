// engine/render/render_frame.h
// What one frame draws, as plain lists the window backend submits without thinking: per camera,
// its matrices and clear, opaque mesh batches (one instanced draw each), transparent commands
// already sorted far to near (sprites, particles, trails, canvases) and the canvases drawn over
// its scene (no depth test, also sorted far to near); then the overlay canvases in pixels. The
// render pass rebuilds it every frame into the same storage, so steady frames allocate nothing.
// Positions are world space, or pixels for the overlay. The frame does not own the meshes,
// materials, sprites or texts it points at; they live until the end of the frame.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/color.h"
#include "engine/matrix4x4.h"
#include "engine/rect.h"
#include "engine/render/camera.h"
#include "engine/render/particle_emitter.h"
#include "engine/vector3.h"

namespace engine {

class Material;
class Mesh;
class Sprite;
class Text;

// RGBA, 8 bits each, red in the lowest byte (GL_RGBA / GL_UNSIGNED_BYTE order).
uint32_t PackColor(Color c);

struct QuadVertex {
    Vector3 position;
    Vector2 uv;
    uint32_t color;
    bool operator==(const QuadVertex&) const = default;
};

// A batch's subMesh when every sub-mesh has the same material: the whole mesh in one draw.
constexpr uint32_t WholeMesh = 0xFFFFFFFFu;

struct MeshBatch {
    const Mesh* mesh = nullptr;
    uint32_t subMesh = 0; // or WholeMesh
    const Material* material = nullptr;
    uint32_t firstInstance = 0; // into RenderFrame::instances
    uint32_t instanceCount = 0;
    bool operator==(const MeshBatch&) const = default;
};

enum class DrawKind { Triangles, Text, Mesh };

struct DrawCommand {
    DrawKind kind = DrawKind::Triangles;
    // Triangles: a range of RenderFrame::vertices, three a triangle, with one picture.
    const Sprite* texture = nullptr; // null: white
    ParticleBlend blend = ParticleBlend::Alpha;
    uint32_t firstVertex = 0, vertexCount = 0;
    // Text: the label laid out in its rectangle, through `model` (its local space to world).
    const Text* text = nullptr;
    Rect rect;
    Color color;          // the text's colour with groups and tint applied
    float pixelScale = 1; // screen pixels per local unit: the size glyphs are rasterised at
    // Mesh: one transparent mesh draw.
    MeshBatch mesh;
    Matrix4x4 model;
    bool operator==(const DrawCommand&) const = default;
};

struct CameraPass {
    const Camera* camera = nullptr;
    Matrix4x4 view, projection;
    Rect pixelRect;
    CameraClearFlags clearFlags = CameraClearFlags::Gradient;
    Color backgroundColor, backgroundTopColor;
    Vector3 position;
    uint32_t firstOpaque = 0, opaqueCount = 0;           // into RenderFrame::batches
    uint32_t firstTransparent = 0, transparentCount = 0; // into RenderFrame::commands
    uint32_t firstOverScene = 0, overSceneCount = 0;     // into RenderFrame::commands
    bool operator==(const CameraPass&) const = default;
};

struct RenderFrame {
    int width = 0, height = 0; // pixels
    Vector3 lightDirection;    // towards where the light goes
    Color lightColor;
    Color ambientSky, ambientGround;
    float time = 0.f; // seconds, for animated looks

    std::vector<CameraPass> cameras;
    std::vector<MeshBatch> batches;
    std::vector<Matrix4x4> instances;
    std::vector<DrawCommand> commands;
    std::vector<QuadVertex> vertices;
    uint32_t firstOverlay = 0, overlayCount = 0; // into commands, drawn last in pixels

    void Clear();
    // Field by field, pointers by identity: what the pointed-at meshes, materials, sprites and
    // texts look like is LastDrawnFrame's business.
    bool operator==(const RenderFrame&) const = default;
};

} // namespace engine
