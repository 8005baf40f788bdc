// engine/prefab.h
// A template: a named factory that builds an object tree. Instantiating builds the whole tree
// (editor values, components, children) and only then runs Awake over it in creation order.
// The root object takes the template's name (pools key on it).
//   const Prefab CellPrefab{"Cell", [](GameObject& go) { go.AddComponent<GridItem>()->... }};
//   GridItem* cell = Instantiate<GridItem>(CellPrefab, position, Quaternion::identity(), board);
#pragma once

#include <functional>
#include <string>

#include "engine/game_object.h"
#include "engine/quaternion.h"
#include "engine/vector3.h"

namespace engine {

struct Prefab {
    std::string name;
    std::function<void(GameObject&)> build;
};

GameObject* Instantiate(const Prefab& prefab, Transform* parent = nullptr);
GameObject* Instantiate(const Prefab& prefab, Vector3 position, Quaternion rotation, Transform* parent = nullptr);

// The component T on the new root; asserts that the template has one.
template <class T> T* Instantiate(const Prefab& prefab, Transform* parent = nullptr) {
    return Instantiate(prefab, parent)->GetComponent<T>();
}
template <class T>
T* Instantiate(const Prefab& prefab, Vector3 position, Quaternion rotation, Transform* parent = nullptr) {
    return Instantiate(prefab, position, rotation, parent)->GetComponent<T>();
}

// While one is alive, added components wait for its end to run Awake (in creation order). Scene
// composition and Instantiate open one; nesting is fine.
class BuildScope {
public:
    BuildScope();
    ~BuildScope();
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;
};

} // namespace engine
