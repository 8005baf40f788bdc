/*
 * Decides whether a frame would look different from the last one remembered. Changed first has
 * Collect copy the values behind the frame's pointers into _scratch, then compares these, the
 * frame itself and the laid-out text with what was stored. Only a difference updates the stored
 * state.
 */
#include "engine/render/last_drawn_frame.h"

#include <algorithm>

#include "engine/render/mesh.h"
#include "engine/render/sprite.h"

namespace engine {
namespace {

void AddMaterial(const Material* material, std::vector<Material>& materials, std::vector<uint64_t>& serials,
                 bool& animated) {
    static const Material plain; // what a renderer without a material draws with
    const Material& m = material ? *material : plain;
    materials.push_back(m);
    // 0 stands for no picture, and the entry is still pushed so that the serials keep their
    // positions when lists are compared.
    serials.push_back(m.texture ? m.texture->serial : 0);
    animated = animated || m.iridescence > 0.f;
}

} // namespace

void LastDrawnFrame::Collect(const RenderFrame& frame, Looks& looks) {
    looks.materials.clear();
    looks.serials.clear();
    looks.animated = false;
    for (const MeshBatch& batch : frame.batches) {
        looks.serials.push_back(batch.mesh ? batch.mesh->serial : 0);
        AddMaterial(batch.material, looks.materials, looks.serials, looks.animated);
    }
    // Materials and serials are listed in draw order, so swapping two differing draws also counts
    // as a change.
    for (const DrawCommand& command : frame.commands) {
        if (command.kind == DrawKind::Mesh) {
            looks.serials.push_back(command.mesh.mesh ? command.mesh.mesh->serial : 0);
            AddMaterial(command.mesh.material, looks.materials, looks.serials, looks.animated);
        } else if (command.kind == DrawKind::Triangles) {
            looks.serials.push_back(command.texture ? command.texture->serial : 0);
        }
    }
}

bool LastDrawnFrame::Changed(const RenderFrame& frame, std::span<const QuadVertex> glyphs,
                             std::span<const uint32_t> glyphTextures) {
    Collect(frame, _scratch);
    // The clock moves every frame; it changes pixels only through an animated material.
    _frame.time = frame.time;
    // Materials are compared by value: one edited in place keeps its pointer, so comparing the
    // frame alone would miss it.
    bool same = _remembered && (!_scratch.animated || frame.time == _time) && _frame == frame &&
                _scratch.materials == _looks.materials && _scratch.serials == _looks.serials &&
                std::ranges::equal(glyphs, _glyphs) && std::ranges::equal(glyphTextures, _glyphTextures);
    if (same) return false;
    _remembered = true;
    _frame = frame;
    _time = frame.time;
    // Swapping instead of copying lets both buffers keep their capacity; the next Collect clears
    // the old contents.
    std::swap(_looks, _scratch);
    _glyphs.assign(glyphs.begin(), glyphs.end());
    _glyphTextures.assign(glyphTextures.begin(), glyphTextures.end());
    return true;
}

} // namespace engine
