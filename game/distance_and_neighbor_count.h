// game/distance_and_neighbor_count.h
// A small comparable record of a distance and a neighbour count, ordered by the count and then by
// the distance, both ascending. Nothing in the game makes or compares one yet. A NaN distance comes
// before every number and equals another NaN, so the order stays total and a sort never goes
// astray on one.
//   DistanceAndNeighborCount near{1.5f, 2}, crowded{0.5f, 4};
//   near.CompareTo(crowded);   // -1: fewer neighbours first, whatever the distance
#pragma once

#include <cmath>

class DistanceAndNeighborCount {
public:
    float Distance = 0.f;
    int NeighborCount = 0;

    // -1, 0 or 1.
    int CompareTo(const DistanceAndNeighborCount& other) const {
        if (NeighborCount != other.NeighborCount) return NeighborCount < other.NeighborCount ? -1 : 1;
        if (std::isnan(Distance) || std::isnan(other.Distance))
            return std::isnan(Distance) == std::isnan(other.Distance) ? 0 : (std::isnan(Distance) ? -1 : 1);
        return Distance < other.Distance ? -1 : (Distance > other.Distance ? 1 : 0);
    }
};
