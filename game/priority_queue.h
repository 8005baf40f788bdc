// game/priority_queue.h
// A small minimum-priority queue for the throw path search: items go in with a double priority and
// come out lowest first; among equal priorities the lower hash code comes first. Entries live in an
// ordered set, so two entries with equal priority and equal hash code are one entry. It does not
// change priorities or peek; the same item may sit in it twice under different priorities.
// Scene objects hash to their instance id (fixed for their life, and the same from run to run).
//   PriorityQueue<GridItem*> open;
//   open.Enqueue(start, 0.0);
//   while (open.Count() > 0) { GridItem* cell = open.Dequeue(); ... }
#pragma once

#include <cmath>
#include <cstdint>
#include <functional>
#include <set>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include "engine/object.h"

// The tie-break hash of an item, as a signed 32-bit number.
template <class T> struct PriorityQueueHash {
    int32_t operator()(const T& item) const {
        using Pointee = std::remove_cv_t<std::remove_pointer_t<T>>;
        if constexpr (std::is_pointer_v<T> && std::is_base_of_v<engine::Object, Pointee>) {
            return item ? static_cast<int32_t>(item->GetInstanceID()) : 0;
        } else if constexpr (std::is_integral_v<T>) {
            return static_cast<int32_t>(item);
        } else {
            return static_cast<int32_t>(std::hash<T>{}(item));
        }
    }
};

template <class T, class Hash = PriorityQueueHash<T>> class PriorityQueue {
public:
    using Entry = std::pair<double, T>;

    class PriorityQueueComparer {
    public:
        explicit PriorityQueueComparer(Hash hash = Hash()) : _hash(std::move(hash)) {}

        // Priorities ascending (a NaN below every number, equal to another NaN), then hash codes.
        int Compare(const Entry& x, const Entry& y) const {
            if (int byPriority = ComparePriority(x.first, y.first); byPriority != 0) return byPriority;
            int32_t hx = _hash(x.second), hy = _hash(y.second);
            return hx < hy ? -1 : (hx > hy ? 1 : 0);
        }
        bool operator()(const Entry& x, const Entry& y) const { return Compare(x, y) < 0; }

    private:
        static int ComparePriority(double a, double b) {
            if (std::isnan(a)) return std::isnan(b) ? 0 : -1;
            if (std::isnan(b)) return 1;
            return a < b ? -1 : (a > b ? 1 : 0);
        }
        Hash _hash;
    };

    explicit PriorityQueue(Hash hash = Hash()) : queue(PriorityQueueComparer(std::move(hash))) {}

    // An entry equal to one already present (same priority, same hash) is silently not added.
    void Enqueue(T item, double priority) { queue.emplace(priority, std::move(item)); }

    T Dequeue() {
        if (queue.empty()) throw std::out_of_range("PriorityQueue::Dequeue on an empty queue");
        auto smallest = queue.begin();
        T item = smallest->second;
        queue.erase(smallest);
        return item;
    }

    // A linear walk, lowest priority first.
    bool Contains(const T& item) const {
        for (const Entry& entry : queue)
            if (entry.second == item) return true;
        return false;
    }

    int Count() const { return static_cast<int>(queue.size()); }

private:
    std::set<Entry, PriorityQueueComparer> queue;
};
