/*
 * Both overloads create the root and run the template's build function inside one BuildScope, so
 * Awake waits until the tree is complete.
 */
#include "engine/prefab.h"

#include "engine/runtime.h"

namespace engine {

BuildScope::BuildScope() {
    Runtime::Current().BeginBuild();
}
BuildScope::~BuildScope() {
    Runtime::Current().EndBuild();
}

GameObject* Instantiate(const Prefab& prefab, Transform* parent) {
    BuildScope scope;
    GameObject* object = GameObject::Create(prefab.name, parent);
    if (prefab.build) prefab.build(*object);
    return object;
}

GameObject* Instantiate(const Prefab& prefab, Vector3 position, Quaternion rotation, Transform* parent) {
    BuildScope scope;
    GameObject* object = GameObject::Create(prefab.name, parent);
    // Set before the build function runs, so that function already sees the root at its final
    // position and rotation.
    object->transform().SetPositionAndRotation(position, rotation);
    if (prefab.build) prefab.build(*object);
    return object;
}

} // namespace engine
