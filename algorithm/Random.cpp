#include "algorithm/Random.h"

#include <cstdint>

namespace {
// Classic linear congruential step; the state before any seeding is that of a seed of 1.
constexpr std::uint32_t kMultiplier = 214013;
constexpr std::uint32_t kIncrement = 2531011;
std::uint32_t state = 1;
}  // namespace

void SeedRandom(unsigned seed) {
    state = seed;
}

int NextRandom() {
    state = state * kMultiplier + kIncrement;
    return static_cast<int>((state >> 16) & kRandomMax);
}
