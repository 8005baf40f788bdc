// The record's order: the neighbour count first, then the distance, a NaN distance first of all.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "game/distance_and_neighbor_count.h"

namespace {

TEST(DistanceAndNeighborCount, OrdersByCountThenDistance) {
    // Every <, > and == test on a NaN is false, so an order built from those alone would call it
    // equal to any number; the NaN rows rule that out.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The extremes of the float range: a NaN that sorts before -inf sorts before every number.
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* name;
        DistanceAndNeighborCount a, b;
        // The exact result of a.CompareTo(b), not just its sign: a -2 would fail a row that
        // expects -1.
        int expected;
    };
    const Case cases[] = {
        {"fewer neighbours first, however far", {9.f, 1}, {0.f, 2}, -1},
        {"more neighbours last, however near", {0.f, 3}, {9.f, 2}, 1},
        {"equal counts: the nearer first", {1.f, 2}, {2.f, 2}, -1},
        {"equal counts: the farther last", {2.f, 2}, {1.f, 2}, 1},
        {"both equal", {1.5f, 2}, {1.5f, 2}, 0},
        {"minus zero equals zero", {-0.f, 0}, {0.f, 0}, 0},
        {"a NaN distance before any number", {nan, 2}, {-inf, 2}, -1},
        {"any number after a NaN distance", {inf, 2}, {nan, 2}, 1},
        {"two NaN distances are equal", {nan, 2}, {nan, 2}, 0},
        {"the count still comes first with a NaN", {nan, 3}, {1.f, 2}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.a.CompareTo(c.b), c.expected);
        // Swapping the operands must flip the sign: NaN against -inf gives -1, so -inf against NaN
        // must give 1, while equal rows stay 0.
        EXPECT_EQ(c.b.CompareTo(c.a), -c.expected) << "the order is antisymmetric";
    }
}

} // namespace
