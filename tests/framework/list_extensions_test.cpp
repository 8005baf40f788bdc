/*
 * Checks the list helpers on vectors and arrays: set-like adding and removing, an index capped at
 * the end, a shuffle judged by its counts, and a search for the closest object. The shuffle tests
 * seed the engine's random generator first, so their counts repeat from run to run. The scene
 * fixture adds a runtime for the tests that place game objects.
 */
#include "framework/static/extensions/list_extensions.h"

#include <array>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "engine/random.h"
#include "engine/runtime.h"

using namespace Pelta::ListExtensions;
using engine::GameObject;
using engine::Vector3;

TEST(ListExtensions, AddsAndRemovesLikeASet) {
    std::vector<int> list{1};
    // The second 2 is dropped because the first has just been added, so duplicates inside the
    // source count as well as those already in the list.
    PeAddRange(list, std::vector<int>{2, 2, 1, 3});
    EXPECT_EQ(list, (std::vector<int>{1, 2, 3}));
    PeAddRange(list, std::array<int, 2>{4, 3});
    EXPECT_EQ(list, (std::vector<int>{1, 2, 3, 4}));

    EXPECT_FALSE(PeCheckAdd(list, 3));
    EXPECT_EQ(list, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_TRUE(PeCheckAdd(list, 5));

    std::vector<std::string> words{"a", "b", "a"};
    PeRemove(words, std::string("a"));
    EXPECT_EQ(words, (std::vector<std::string>{"b", "a"})); // the first occurrence only
    EXPECT_FALSE(PeCheckRemove(words, std::string("z")));
    EXPECT_TRUE(PeCheckRemove(words, std::string("a")));
    EXPECT_EQ(words, std::vector<std::string>{"b"});
}

TEST(ListExtensions, PeReturnToMaxLimitClampsOnlyFromAbove) {
    std::vector<char> list{'a', 'b', 'c'};
    // Index 7 in a list of three is lowered to 2, the last valid one.
    EXPECT_EQ(PeReturnToMaxLimit(list, 7), 'c');
    EXPECT_EQ(PeReturnToMaxLimit(list, 3), 'c');
    EXPECT_EQ(PeReturnToMaxLimit(list, 1), 'b');
    EXPECT_THROW(PeReturnToMaxLimit(list, -1), std::out_of_range);
    // An empty list has no last element to fall back on, so even index 0 throws.
    std::vector<char> empty;
    EXPECT_THROW(PeReturnToMaxLimit(empty, 0), std::out_of_range);
    EXPECT_THROW(PeGetRandomValue(empty), std::out_of_range);
}

TEST(ListExtensions, ShuffleSwapsTwoElementsHalfTheTime) {
    engine::Random::InitState(7);
    int swapped = 0;
    const int calls = 2000;
    for (int i = 0; i < calls; ++i) {
        std::array<int, 2> pair{1, 2};
        Shuffle(pair);
        // The comparison adds 1 for a pair that ended as {2, 1}.
        swapped += pair[0] == 2;
    }
    EXPECT_NEAR(swapped, calls / 2, calls / 10);

    std::vector<int> one{9}, none;
    Shuffle(one);
    Shuffle(none);
    EXPECT_EQ(one, std::vector<int>{9});
}

TEST(ListExtensions, ShuffleReachesEveryOrderOfThree) {
    engine::Random::InitState(11);
    std::map<std::vector<int>, int> seen;
    for (int i = 0; i < 3000; ++i) {
        std::vector<int> list{1, 2, 3};
        Shuffle(list);
        ++seen[list];
    }
    ASSERT_EQ(seen.size(), 6u);
    // 3000 shuffles over 3! = 6 orders give 500 each on average; 120 is close to six standard
    // deviations, so chance alone hardly fails this.
    for (const auto& [order, count] : seen)
        EXPECT_NEAR(count, 500, 120);
}

class ListExtensionsScene : public ::testing::Test {
protected:
    GameObject* At(Vector3 position) {
        GameObject* go = GameObject::Create("Item");
        go->transform().SetPosition(position);
        return go;
    }
    engine::Runtime runtime;
};

TEST_F(ListExtensionsScene, PeGetClosestOnlyWithinTheSearchRadius) {
    GameObject* far = At({40, 0, 0});
    GameObject* five = At({0, 5, 0});
    GameObject* three = At({0, 0, 3});
    GameObject* alsoThree = At({3, 0, 0});

    // The only candidate lies 40 units away, beyond the radius, so the result is null and not the
    // nearest there is.
    EXPECT_EQ(PeGetClosest(std::vector<GameObject*>{far}, Vector3::zero()), nullptr);
    EXPECT_EQ(PeGetClosest(std::vector<GameObject*>{five, three}, Vector3::zero()), three);
    // Both objects at distance 3 tie, and the one earlier in the list wins.
    EXPECT_EQ(PeGetClosest(std::array<GameObject*, 3>{five, alsoThree, three}, Vector3::zero()), alsoThree);

    engine::Ref<GameObject> refFive(five);
    EXPECT_TRUE(PeGetClosest(std::vector<engine::Ref<GameObject>>{refFive}, Vector3::zero()).Is(refFive));
}

TEST_F(ListExtensionsScene, PeGetClosestFailsOnAMissingObject) {
    GameObject* gone = At({1, 0, 0});
    engine::Ref<GameObject> ref(gone);
    engine::Destroy(gone);
    // A destroy takes effect at the end of the frame, so the reference reads as missing only after
    // a step.
    runtime.Step(1.f / 60.f);
    EXPECT_THROW(PeGetClosest(std::vector<engine::Ref<GameObject>>{ref}, Vector3::zero()),
                 engine::MissingReferenceError);
    EXPECT_THROW(PeGetClosest(std::vector<GameObject*>{nullptr}, Vector3::zero()), engine::MissingReferenceError);
}
