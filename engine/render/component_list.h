// engine/render/component_list.h
// The live, enabled components of one kind, kept by the components themselves (they add
// themselves in OnEnable and leave in OnDisable), so the renderer and the audio mixer never
// search the scene. Order is enabling order; users that need another order sort. Main thread only.
//   static ComponentList<MeshRenderer>& All();   // in the component's .cpp
#pragma once

#include <algorithm>
#include <vector>

namespace engine {

template <class T> class ComponentList {
public:
    void Add(T* item) {
        if (std::find(_items.begin(), _items.end(), item) == _items.end()) _items.push_back(item);
    }
    void Remove(T* item) { std::erase(_items, item); }
    const std::vector<T*>& items() const { return _items; }

private:
    std::vector<T*> _items;
};

} // namespace engine
