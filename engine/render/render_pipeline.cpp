/*
 * Turns the live renderers, effects and canvases into a RenderFrame and hands it to the backend.
 * RunFrame steps the effects, lays out the UI and calls BuildFrame, which goes through the
 * cameras. Opaque meshes become instanced batches, while see-through things wait as commands in
 * g_pending with sort records in g_items, until FlushItems sorts the records and copies the
 * commands into the frame. These queues are shared, so one group must be flushed before the next
 * begins. Sorting moves commands alone; their vertices stay where they were written.
 */
#include "engine/render/render_pipeline.h"

#include <algorithm>
#include <cmath>

#include "engine/frame_hooks.h"
#include "engine/game_object.h"
#include "engine/haptics.h"
#include "engine/mathf.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/trail_renderer.h"
#include "engine/render/world_matrix.h"
#include "engine/screen.h"
#include "engine/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_builder.h"
#include "engine/ui/ui_particle_system.h"

namespace engine {
namespace {

RenderBackend* g_backend = nullptr;
bool g_buildHeadless = false;
bool g_installed = false;
RenderFrame g_frame;

// Scratch kept between frames so steady frames reuse their storage.
struct OpaqueEntry {
    const Mesh* mesh;
    uint32_t subMesh;
    const Material* material;
    uint32_t model; // index into g_models
};
// Sort record for a run of commands that stays together. It refers to g_pending by index, because
// that vector may reallocate while it grows.
struct TransparentItem {
    int order;
    float distance;
    uint32_t sequence;
    uint32_t first, count; // into g_pending
};
// Runs parallel to MeshRenderer::All(), so one index names a renderer and its matrix. A destroyed
// renderer's slot is not refreshed, and BuildOpaque skips it.
std::vector<Matrix4x4> g_models;
std::vector<OpaqueEntry> g_opaque;
std::vector<TransparentItem> g_items;
std::vector<DrawCommand> g_pending;

// The view with the haptics stand-in's shake: the camera's own matrix, moved in its own plane.
Matrix4x4 ViewOf(const Camera& camera) {
    const Matrix4x4 view = camera.worldToCameraMatrix();
    if (!camera.shakesWithHaptics) return view;
    const Vector2 shake = Haptics::ShakeOffset();
    if (shake.x == 0.f && shake.y == 0.f) return view;
    // Scales the shake to half the view height: an offset of 0.01 at orthographicSize 5 moves the
    // view 0.05 units. A perspective camera uses a fixed 10.
    const float halfHeight = camera.orthographic ? camera.orthographicSize : 10.f;
    return Matrix4x4::Translate({shake.x * halfHeight, shake.y * halfHeight, 0.f}) * view;
}

void LayoutUi() {
    for (Slider* slider : Slider::All())
        if (!slider->IsDestroyed()) slider->UpdateVisuals();
    Canvas::LayoutAll();
}

// A renderer with fewer materials than sub-meshes repeats its last one: with 2 materials, sub-mesh
// 3 gets index min(3, 1) = 1. The result can be null, so callers must check it.
const Material* MaterialFor(const Renderer& r, size_t subMesh) {
    if (r.sharedMaterials.empty()) return nullptr;
    return r.sharedMaterials[std::min(subMesh, r.sharedMaterials.size() - 1)].get();
}

float ViewDepth(const Matrix4x4& view, Vector3 world) {
    return view.MultiplyPoint(world).z;
}

// Closes the run of commands pushed since `first`, which the caller must take from
// g_pending.size() before pushing. An empty run leaves no record. The stored sequence number
// settles ties, as std::sort is not stable.
void AddItem(int order, float distance, uint32_t first) {
    uint32_t count = static_cast<uint32_t>(g_pending.size()) - first;
    if (count == 0) return;
    g_items.push_back({order, distance, static_cast<uint32_t>(g_items.size()), first, count});
}

void Tri(RenderFrame& f, DrawCommand& cmd, Vector3 a, Vector3 b, Vector3 c, Vector2 ua, Vector2 ub, Vector2 uc,
         uint32_t color) {
    f.vertices.push_back({a, ua, color});
    f.vertices.push_back({b, ub, color});
    f.vertices.push_back({c, uc, color});
    cmd.vertexCount += 3;
}

// Opens a command whose vertices start at the current end of f.vertices. The returned reference
// points into g_pending and dies when that vector grows, so finish one command before pushing
// another.
DrawCommand& BeginTriangles(RenderFrame& f, const Sprite* texture, ParticleBlend blend) {
    DrawCommand cmd;
    cmd.kind = DrawKind::Triangles;
    cmd.texture = texture;
    cmd.blend = blend;
    cmd.firstVertex = static_cast<uint32_t>(f.vertices.size());
    g_pending.push_back(cmd);
    return g_pending.back();
}

void BuildSprites(RenderFrame& f, const CameraPass& pass) {
    for (SpriteRenderer* sr : SpriteRenderer::All()) {
        if (sr->IsDestroyed() || sr->color.a <= 0.f) continue;
        const Sprite* sprite = sr->sprite ? sr->sprite.get() : Sprite::White().get();
        float ppu = sprite->pixelsPerUnit > 0.f ? sprite->pixelsPerUnit : 100.f;
        // Half extents, as the quad is centred on the object's origin: 200 pixels at 100 per unit
        // and size 1 give 200 / 100 * 1 * 0.5 = 1, a quad from -1 to 1. A zero width, as an asset
        // has before loading, counts as one unit.
        float w = (sprite->width > 0 ? sprite->width / ppu : 1.f) * sr->size.x * 0.5f;
        float h = (sprite->height > 0 ? sprite->height / ppu : 1.f) * sr->size.y * 0.5f;
        Matrix4x4 m = LocalToWorld(sr->transform());
        Vector3 p[4] = {m.MultiplyPoint({-w, -h, 0}), m.MultiplyPoint({w, -h, 0}), m.MultiplyPoint({w, h, 0}),
                        m.MultiplyPoint({-w, h, 0})};
        float u0 = sr->flipX ? 1.f : 0.f, u1 = 1.f - u0, v0 = sr->flipY ? 1.f : 0.f, v1 = 1.f - v0;
        uint32_t first = static_cast<uint32_t>(g_pending.size());
        DrawCommand& cmd = BeginTriangles(f, sr->sprite.get(), ParticleBlend::Alpha);
        uint32_t c = PackColor(sr->color);
        Tri(f, cmd, p[0], p[1], p[2], {u0, v0}, {u1, v0}, {u1, v1}, c);
        Tri(f, cmd, p[0], p[2], p[3], {u0, v0}, {u1, v1}, {u0, v1}, c);
        AddItem(sr->sortingOrder, ViewDepth(pass.view, m.MultiplyPoint({0, 0, 0})), first);
    }
}

// Makes a quad for each visible particle and one command per system. `right` and `up` are the
// camera's axes in the world, so the quads face this camera and are built again for the next.
void BuildParticles(RenderFrame& f, const CameraPass& pass, Vector3 right, Vector3 up) {
    for (ParticleSystem* ps : ParticleSystem::All()) {
        if (ps->IsDestroyed() || ps->particles().empty()) continue;
        Matrix4x4 m = LocalToWorld(ps->transform());
        bool local = ps->simulationSpace == ParticleSpace::Local;
        Vector3 scale = ps->transform().lossyScale();
        // Local particles take the object's transform here, in position and size; a billboard has
        // a single size, so the largest axis scale is used. World particles already hold world
        // positions.
        float sizeScale = local ? std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)}) : 1.f;
        const Sprite* sprite = ps->sprite ? ps->sprite.get() : Sprite::SoftDot().get();
        uint32_t first = static_cast<uint32_t>(g_pending.size());
        DrawCommand& cmd = BeginTriangles(f, sprite, ps->blend);
        for (const Particle& p : ps->particles()) {
            float life = p.age / p.lifetime;
            Color col = p.color;
            if (ps->colorOverLifetimeEnabled) col = col * ps->colorOverLifetime.Evaluate(life);
            if (col.a <= 0.f) continue;
            // With size 0.2, an end factor of 0, life 0.25 and sizeScale 1, this is 0.2 * 0.75 *
            // 0.5 = 0.075.
            float half = p.size * sizeScale * Mathf::LerpUnclamped(1.f, ps->sizeOverLifetimeEnd, life) * 0.5f;
            float a = p.rotation * Mathf::Deg2Rad;
            Vector3 ax = (right * std::cos(a) + up * std::sin(a)) * half;
            Vector3 ay = (up * std::cos(a) - right * std::sin(a)) * half;
            Vector3 o = local ? m.MultiplyPoint(p.position) : p.position;
            uint32_t c = PackColor(col);
            Tri(f, cmd, o - ax - ay, o + ax - ay, o + ax + ay, {0, 0}, {1, 0}, {1, 1}, c);
            Tri(f, cmd, o - ax - ay, o + ax + ay, o - ax + ay, {0, 0}, {1, 1}, {0, 1}, c);
        }
        AddItem(ps->sortingOrder, ViewDepth(pass.view, m.MultiplyPoint({0, 0, 0})), first);
    }
}

// Joins a trail's points into a ribbon that turns its flat side to the camera. Requiring two
// points also keeps n - 1 from being zero in the division for v.
void BuildTrails(RenderFrame& f, const CameraPass& pass) {
    for (TrailRenderer* trail : TrailRenderer::All()) {
        int n = trail->positionCount();
        if (trail->IsDestroyed() || n < 2) continue;
        uint32_t first = static_cast<uint32_t>(g_pending.size());
        DrawCommand& cmd = BeginTriangles(f, nullptr, trail->additive ? ParticleBlend::Additive : ParticleBlend::Alpha);
        Vector3 prevL, prevR;
        uint32_t prevC = 0;
        float prevV = 0.f;
        for (int i = 0; i < n; ++i) {
            Vector3 p = trail->GetPosition(i);
            // Takes the direction from both neighbours; at either end the clamped index falls back
            // to the point itself, which leaves a one-sided difference.
            Vector3 tangent = (trail->GetPosition(std::min(i + 1, n - 1)) - trail->GetPosition(std::max(i - 1, 0)));
            Vector3 toCamera = pass.camera->orthographic ? -pass.camera->transform().forward() : pass.position - p;
            Vector3 side = Vector3::Cross(tangent, toCamera).normalized();
            float t = trail->AgeFraction(i);
            float width = Mathf::LerpUnclamped(trail->startWidth, trail->endWidth, t) * 0.5f;
            Vector3 l = p - side * width, r = p + side * width;
            uint32_t c = PackColor(trail->colorGradient.Evaluate(t));
            float v = static_cast<float>(i) / static_cast<float>(n - 1);
            if (i > 0) {
                f.vertices.push_back({prevL, {0, prevV}, prevC});
                f.vertices.push_back({prevR, {1, prevV}, prevC});
                f.vertices.push_back({r, {1, v}, c});
                f.vertices.push_back({prevL, {0, prevV}, prevC});
                f.vertices.push_back({r, {1, v}, c});
                f.vertices.push_back({l, {0, v}, c});
                cmd.vertexCount += 6;
            }
            prevL = l;
            prevR = r;
            prevC = c;
            prevV = v;
        }
        Vector3 head = trail->GetPosition(n - 1);
        AddItem(trail->sortingOrder, ViewDepth(pass.view, head), first);
    }
}

// Splits the meshes into instanced opaque batches and queued transparent draws. Sorting brings
// equal mesh, material and sub-mesh together, so each run becomes one batch: entries A, A, B give
// A the first two instances and start B at the third. It must run before the camera's first
// FlushItems, which collects the transparent sub-meshes queued here.
void BuildOpaque(RenderFrame& f, CameraPass& pass) {
    g_opaque.clear();
    const auto& renderers = MeshRenderer::All();
    for (size_t i = 0; i < renderers.size(); ++i) {
        MeshRenderer* r = renderers[i];
        if (r->IsDestroyed() || !r->mesh) continue;
        const Mesh* mesh = r->mesh.get();
        // One material over every sub-mesh (a piece): the whole index range is one draw.
        bool uniform = true;
        for (size_t s = 1; s < mesh->subMeshes.size(); ++s)
            uniform = uniform && MaterialFor(*r, s) == MaterialFor(*r, 0);
        // Transparent meshes stay out of this shortcut, because their sub-meshes go through the
        // sorted queue.
        if (uniform && mesh->subMeshes.size() > 1 && !(MaterialFor(*r, 0) && MaterialFor(*r, 0)->transparent)) {
            g_opaque.push_back({mesh, WholeMesh, MaterialFor(*r, 0), static_cast<uint32_t>(i)});
            continue;
        }
        for (size_t s = 0; s < mesh->subMeshes.size(); ++s) {
            const Material* material = MaterialFor(*r, s);
            if (material && material->transparent) {
                uint32_t first = static_cast<uint32_t>(g_pending.size());
                DrawCommand cmd;
                cmd.kind = DrawKind::Mesh;
                cmd.mesh = {mesh, static_cast<uint32_t>(s), material, 0, 1};
                cmd.model = g_models[i];
                g_pending.push_back(cmd);
                AddItem(r->sortingOrder, ViewDepth(pass.view, g_models[i].MultiplyPoint({0, 0, 0})), first);
                continue;
            }
            g_opaque.push_back({mesh, static_cast<uint32_t>(s), material, static_cast<uint32_t>(i)});
        }
    }
    std::sort(g_opaque.begin(), g_opaque.end(), [](const OpaqueEntry& a, const OpaqueEntry& b) {
        if (a.mesh != b.mesh) return a.mesh < b.mesh;
        if (a.material != b.material) return a.material < b.material;
        return a.subMesh < b.subMesh;
    });
    pass.firstOpaque = static_cast<uint32_t>(f.batches.size());
    for (const OpaqueEntry& e : g_opaque) {
        // Looks back no further than this camera's first batch. Joining a batch of the previous
        // camera would put instances outside this pass's range.
        MeshBatch* last = f.batches.size() > pass.firstOpaque ? &f.batches.back() : nullptr;
        if (!last || last->mesh != e.mesh || last->material != e.material || last->subMesh != e.subMesh)
            f.batches.push_back({e.mesh, e.subMesh, e.material, static_cast<uint32_t>(f.instances.size()), 0});
        f.instances.push_back(g_models[e.model]);
        f.batches.back().instanceCount++;
    }
    pass.opaqueCount = static_cast<uint32_t>(f.batches.size()) - pass.firstOpaque;
}

// Sorts what was queued since the last flush, appends it to f.commands, reports the range written
// through `first` and `count`, and empties the queues for the next group.
void FlushItems(RenderFrame& f, uint32_t& first, uint32_t& count) {
    // Lower sorting orders first; within one, far to near; ties keep their building order.
    std::sort(g_items.begin(), g_items.end(), [](const TransparentItem& a, const TransparentItem& b) {
        if (a.order != b.order) return a.order < b.order;
        if (a.distance != b.distance) return a.distance > b.distance;
        return a.sequence < b.sequence;
    });
    first = static_cast<uint32_t>(f.commands.size());
    for (const TransparentItem& item : g_items)
        f.commands.insert(f.commands.end(), g_pending.begin() + item.first,
                          g_pending.begin() + item.first + item.count);
    count = static_cast<uint32_t>(f.commands.size()) - first;
    g_items.clear();
    g_pending.clear();
}

// The world canvases and this camera's canvases: those in the scene, or those drawn over it.
void BuildCameraCanvases(RenderFrame& f, const CameraPass& pass, const std::vector<Canvas*>& canvases, bool overScene) {
    for (Canvas* canvas : canvases) {
        if (canvas->drawOverScene != overScene) continue;
        bool world = canvas->renderMode == RenderMode::WorldSpace;
        // World canvases are queued for every camera, at their real depth; a screen canvas goes to
        // the camera it names, at its planeDistance.
        if (!world && canvas->renderCamera() != pass.camera) continue;
        uint32_t first = static_cast<uint32_t>(g_pending.size());
        BuildCanvasCommands(*canvas, pass.camera, f, g_pending);
        float distance = world ? ViewDepth(pass.view, canvas->transform().position()) : canvas->planeDistance;
        AddItem(canvas->sortingOrder, distance, first);
    }
}

} // namespace

// Puts red in the lowest byte and alpha in the highest: (1, 0.5, 0, 1) gives bytes 255, 128, 0,
// 255, which is 0xFF0080FF. Clamping first keeps a bright channel from spilling into its
// neighbour.
uint32_t PackColor(Color c) {
    auto byte = [](float v) { return static_cast<uint32_t>(std::lround(Mathf::Clamp01(v) * 255.f)); };
    return byte(c.r) | byte(c.g) << 8 | byte(c.b) << 16 | byte(c.a) << 24;
}

// clear() keeps the vectors' capacity for the next build. Size, time and light are left alone, as
// BuildFrame writes them anew.
void RenderFrame::Clear() {
    cameras.clear();
    batches.clear();
    instances.clear();
    commands.clear();
    vertices.clear();
    firstOverlay = overlayCount = 0;
}

// The flag keeps the hooks from being added twice, which would step the effects twice a frame.
void RenderPipeline::EnsureInstalled() {
    if (g_installed) return;
    g_installed = true;
    FrameHooks::Add(FramePhase::Input, [] { LayoutUi(); });
    FrameHooks::Add(FramePhase::Render, [] { RunFrame(); });
}

void RenderPipeline::SetBackend(RenderBackend* backend) {
    EnsureInstalled();
    g_backend = backend;
}

void RenderPipeline::SetBuildHeadless(bool build) {
    EnsureInstalled();
    g_buildHeadless = build;
}

// The reference is to the frame that RunFrame rebuilds in place. It holds raw pointers to meshes,
// materials and cameras, so read it while those exist.
const RenderFrame& RenderPipeline::LastFrame() {
    return g_frame;
}

// Steps the effects before the early return, so they advance headless too. BuildFrame does no
// stepping itself and can be called again without moving them on.
void RenderPipeline::RunFrame() {
    ParticleSystem::StepAll();
    UIParticleSystem::StepAll();
    TrailRenderer::StepAll();
    LayoutUi();
    if (!g_backend && !g_buildHeadless) return;
    BuildFrame(g_frame);
    if (g_backend) g_backend->Render(g_frame);
}

void RenderPipeline::BuildFrame(RenderFrame& f) {
    f.Clear();
    f.width = Screen::width();
    f.height = Screen::height();
    f.time = Time::time();
    if (Light* light = Light::main(); light && !light->IsDestroyed()) {
        f.lightDirection = light->transform().forward();
        f.lightColor = light->color * light->intensity;
    } else {
        f.lightDirection = Vector3{0.35f, -0.85f, 0.4f}.normalized();
        f.lightColor = Color(1.f, 0.97f, 0.92f);
    }
    f.ambientSky = RenderSettings::ambientSkyColor * RenderSettings::ambientIntensity;
    f.ambientGround = RenderSettings::ambientGroundColor * RenderSettings::ambientIntensity;

    // Model matrices once a frame, shared by every camera.
    const auto& renderers = MeshRenderer::All();
    g_models.resize(renderers.size());
    for (size_t i = 0; i < renderers.size(); ++i)
        if (!renderers[i]->IsDestroyed()) g_models[i] = LocalToWorld(renderers[i]->transform());

    static std::vector<Camera*> cameras;
    Camera::GetAllCameras(cameras);
    static std::vector<Canvas*> canvases;
    Canvas::GetRootCanvases(canvases);
    for (Camera* camera : cameras) {
        CameraPass pass;
        pass.camera = camera;
        pass.view = ViewOf(*camera);
        pass.projection = camera->projectionMatrix();
        Rect r = camera->rect;
        // Camera rects are fractions of the screen: {0.5, 0, 0.5, 1} on 1920 x 1080 becomes {960,
        // 0, 960, 1080}.
        pass.pixelRect = {r.x * f.width, r.y * f.height, r.width * f.width, r.height * f.height};
        pass.clearFlags = camera->clearFlags;
        pass.backgroundColor = camera->backgroundColor;
        pass.backgroundTopColor = camera->backgroundTopColor;
        pass.position = camera->transform().position();
        BuildOpaque(f, pass);
        Quaternion q = camera->transform().rotation();
        BuildSprites(f, pass);
        BuildParticles(f, pass, q * Vector3::right(), q * Vector3::up());
        BuildTrails(f, pass);
        // Scene canvases join the queue before the first flush, so they sort among the meshes,
        // sprites, particles and trails. Over-scene canvases wait for the second flush and get a
        // range of their own.
        BuildCameraCanvases(f, pass, canvases, false);
        FlushItems(f, pass.firstTransparent, pass.transparentCount);
        BuildCameraCanvases(f, pass, canvases, true);
        FlushItems(f, pass.firstOverScene, pass.overSceneCount);
        f.cameras.push_back(pass);
    }
    // What remains is the screen canvases without a camera. They share distance 0, so sortingOrder
    // decides and ties keep the list order.
    for (Canvas* canvas : canvases) {
        if (canvas->renderMode == RenderMode::WorldSpace || canvas->renderCamera()) continue;
        uint32_t first = static_cast<uint32_t>(g_pending.size());
        BuildCanvasCommands(*canvas, nullptr, f, g_pending);
        AddItem(canvas->sortingOrder, 0.f, first);
    }
    FlushItems(f, f.firstOverlay, f.overlayCount);
}

} // namespace engine
