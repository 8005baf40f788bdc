// The registries of the simple renderers and the light.
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite_renderer.h"

namespace engine {
namespace {

// Each type gets its own list. Being a function static, it is built on first use, whatever the
// order of static initialisation.
template <class T> ComponentList<T>& ListOf() {
    static ComponentList<T> list;
    return list;
}

} // namespace

// A live view of the enabled renderers: enabling or disabling one changes it, so avoid doing that
// while iterating.
const std::vector<MeshRenderer*>& MeshRenderer::All() {
    return ListOf<MeshRenderer>().items();
}
void MeshRenderer::OnEnable() {
    ListOf<MeshRenderer>().Add(this);
}
void MeshRenderer::OnDisable() {
    ListOf<MeshRenderer>().Remove(this);
}

const std::vector<SpriteRenderer*>& SpriteRenderer::All() {
    return ListOf<SpriteRenderer>().items();
}
void SpriteRenderer::OnEnable() {
    ListOf<SpriteRenderer>().Add(this);
}
void SpriteRenderer::OnDisable() {
    ListOf<SpriteRenderer>().Remove(this);
}

// The first light in the list, or null when none is enabled.
Light* Light::main() {
    const auto& lights = ListOf<Light>().items();
    return lights.empty() ? nullptr : lights.front();
}
void Light::OnEnable() {
    ListOf<Light>().Add(this);
}
void Light::OnDisable() {
    ListOf<Light>().Remove(this);
}

} // namespace engine
