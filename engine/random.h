// engine/random.h
// Seedable uniform random ranges shared by the game. Float ranges include both ends; int ranges
// exclude the maximum, as the platform's own do. Main thread only.
//   Random::InitState(42);            // tests: a fixed sequence
//   int i = Random::Range(0, count);  // 0 .. count-1
#pragma once

#include <cstdint>

namespace engine {

class Random {
public:
    static void InitState(uint32_t seed);
    static int Range(int minInclusive, int maxExclusive);
    static float Range(float minInclusive, float maxInclusive);
    static float value(); // 0..1 inclusive
};

} // namespace engine
