/*
 * Draws its numbers from one shared Mersenne Twister, created on first use with a system seed
 * until InitState reseeds it.
 */
#include "engine/random.h"

#include <random>

namespace engine {
namespace {

std::mt19937& Generator() {
    static std::mt19937 generator{std::random_device{}()};
    return generator;
}

} // namespace

void Random::InitState(uint32_t seed) {
    Generator().seed(seed);
}

int Random::Range(int minInclusive, int maxExclusive) {
    // An empty or reversed range returns the minimum without drawing, so the sequence does not
    // advance.
    if (maxExclusive <= minInclusive) return minInclusive;
    return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(Generator());
}

float Random::Range(float minInclusive, float maxInclusive) {
    if (maxInclusive <= minInclusive) return minInclusive;
    return minInclusive + (maxInclusive - minInclusive) * value();
}

float Random::value() {
    return static_cast<float>(Generator()() / static_cast<double>(std::mt19937::max()));
}

} // namespace engine
