// framework/static/extensions/component_extensions.h
// A cached sibling lookup: the reference is filled from the component's own object only when it
// is empty (or its target was destroyed) or when asked to refresh, so a warm cache costs nothing.
//   Ref<Image> _image;
//   ComponentExtensions::PeGetReference(*this, _image);   // looks up once
#pragma once

#include "engine/component.h"
#include "engine/object.h"

namespace Pelta::ComponentExtensions {

// With `forceChange` the lookup always runs, and may leave the reference empty.
template <class T>
void PeGetReference(const engine::Component& component, engine::Ref<T>& iValue, bool forceChange = false) {
    if (iValue && !forceChange) return;
    iValue = engine::Ref<T>(component.GetComponent<T>());
}

} // namespace Pelta::ComponentExtensions
