#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "game/priority_queue.h"

namespace {

// Items whose hash code is set apart from their identity, to show which one decides.
struct Item {
    std::string name;
    int32_t hash;
    bool operator==(const Item& other) const { return name == other.name; }
};
struct ItemHash {
    int32_t operator()(const Item& item) const { return item.hash; }
};

} // namespace

TEST(PriorityQueue, AnEntryEqualInPriorityAndHashIsOneEntry) {
    PriorityQueue<Item, ItemHash> queue;
    const Item cell{"cell", 7};
    queue.Enqueue(cell, 2.0);
    queue.Enqueue(cell, 2.0);
    EXPECT_EQ(queue.Count(), 1);

    // two different items that share a hash and a priority collapse too: the set cannot tell them apart
    queue.Enqueue(Item{"twin", 7}, 2.0);
    EXPECT_EQ(queue.Count(), 1);
}

TEST(PriorityQueue, TheSameItemUnderTwoPrioritiesComesOutTwiceLowestFirst) {
    PriorityQueue<Item, ItemHash> queue;
    const Item cell{"cell", 1};
    queue.Enqueue(cell, 2.0);
    queue.Enqueue(cell, 1.0);
    ASSERT_EQ(queue.Count(), 2);
    EXPECT_EQ(queue.Dequeue(), cell);
    EXPECT_TRUE(queue.Contains(cell));
    EXPECT_EQ(queue.Dequeue(), cell);
    EXPECT_FALSE(queue.Contains(cell));
    EXPECT_EQ(queue.Count(), 0);
}

TEST(PriorityQueue, OrdersByPriorityThenSignedHashWhateverTheInsertionOrder) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    PriorityQueue<Item, ItemHash> queue;
    queue.Enqueue(Item{"b", 5}, 1.0);
    queue.Enqueue(Item{"late", 0}, 3.0);
    queue.Enqueue(Item{"a", -2}, 1.0);
    queue.Enqueue(Item{"c", 9}, 1.0);
    queue.Enqueue(Item{"nan", 100}, nan); // a NaN priority sorts below every number
    queue.Enqueue(Item{"early", 50}, -1.0);
    const char* expected[] = {"nan", "early", "a", "b", "c", "late"};
    for (const char* name : expected)
        EXPECT_EQ(queue.Dequeue().name, name);
}

TEST(PriorityQueue, RefusesToDequeueWhenEmpty) {
    PriorityQueue<int> queue;
    EXPECT_FALSE(queue.Contains(3));
    EXPECT_THROW(queue.Dequeue(), std::out_of_range);
    queue.Enqueue(3, 0.5);
    EXPECT_EQ(queue.Dequeue(), 3);
    EXPECT_THROW(queue.Dequeue(), std::out_of_range);
}
