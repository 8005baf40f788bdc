// framework/static/extensions/list_extensions.h
// Set-like adds and removes on plain lists (equality by the element's ==, so objects compare by
// identity), clamped and random picks, an in-place shuffle and a nearest-object search. Nothing is
// logged; a bad index throws std::out_of_range and a missing object MissingReferenceError.
// Randomness comes from engine::Random, so a seeded run shuffles the same way. Main thread only.
//   if (ListExtensions::PeCheckAdd(items, item)) ++itemCount;   // counted once, however often released
//   GameObject* near = ListExtensions::PeGetClosest(objects, hitPoint);  // null beyond ~31.6 units
#pragma once

#include <algorithm>
#include <iterator>
#include <ranges>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/random.h"
#include "engine/transform.h"

namespace Pelta::ListExtensions {

template <class T, class U> void PeAdd(std::vector<T>& iList, const U& iValue) {
    if (std::find(iList.begin(), iList.end(), iValue) == iList.end()) iList.push_back(iValue);
}

// True when it appended; false (list unchanged) when the value was already there.
template <class T, class U> bool PeCheckAdd(std::vector<T>& iList, const U& iValue) {
    if (std::find(iList.begin(), iList.end(), iValue) != iList.end()) return false;
    iList.push_back(iValue);
    return true;
}

// Each value once, even when `iValue` repeats it. Takes lists and arrays alike.
template <class T, std::ranges::input_range R> void PeAddRange(std::vector<T>& iList, const R& iValue) {
    for (const auto& value : iValue)
        PeAdd(iList, value);
}

// Removes the first equal element only.
template <class T, class U> void PeRemove(std::vector<T>& iList, const U& iValue) {
    if (auto it = std::find(iList.begin(), iList.end(), iValue); it != iList.end()) iList.erase(it);
}

template <class T, class U> bool PeCheckRemove(std::vector<T>& iList, const U& iValue) {
    auto it = std::find(iList.begin(), iList.end(), iValue);
    if (it == iList.end()) return false;
    iList.erase(it);
    return true;
}

// An id past the end reads the last element; a negative id or an empty list is an index error.
template <std::ranges::random_access_range R> decltype(auto) PeReturnToMaxLimit(R& iList, int id) {
    const int count = static_cast<int>(std::ranges::size(iList));
    if (id >= count) id = count - 1;
    if (id < 0) throw std::out_of_range("PeReturnToMaxLimit: index out of range");
    return std::ranges::begin(iList)[id];
}

template <std::ranges::random_access_range R> decltype(auto) PeGetRandomValue(R& iList) {
    const int count = static_cast<int>(std::ranges::size(iList));
    if (count == 0) throw std::out_of_range("PeGetRandomValue: the list is empty");
    return std::ranges::begin(iList)[engine::Random::Range(0, count)];
}

// Fisher-Yates from the back: every order equally likely for a uniform source.
template <std::ranges::random_access_range R> void Shuffle(R& list) {
    auto first = std::ranges::begin(list);
    for (int n = static_cast<int>(std::ranges::size(list)) - 1; n >= 1; --n) {
        int k = engine::Random::Range(0, n + 1);
        using std::swap;
        swap(first[k], first[n]);
    }
}

namespace detail {
inline engine::GameObject& AsSceneObject(engine::GameObject* object) {
    if (!engine::IsAlive(object)) throw engine::MissingReferenceError("PeGetClosest: a missing or destroyed object");
    return *object;
}
inline engine::GameObject& AsSceneObject(const engine::Ref<engine::GameObject>& object) {
    if (!object) throw engine::MissingReferenceError("PeGetClosest: a missing or destroyed object");
    return *object;
}
} // namespace detail

// The element nearest to `target`, but only one closer than sqrt(1000) units; ties keep the
// earlier element. Returns the list's own element type (a pointer or a Ref), or empty.
template <std::ranges::input_range R>
std::ranges::range_value_t<R> PeGetClosest(const R& list, engine::Vector3 target) {
    std::ranges::range_value_t<R> closest{};
    float best = 1000.f;
    for (const auto& element : list) {
        engine::Vector3 p = detail::AsSceneObject(element).transform().position();
        float dx = p.x - target.x, dy = p.y - target.y, dz = p.z - target.z;
        float d = dx * dx + dy * dy + dz * dz;
        if (d < best) {
            closest = element;
            best = d;
        }
    }
    return closest;
}

} // namespace Pelta::ListExtensions
