/*
 * Checks, case by case, that RepeatGuardBlocks refuses a sound up to and including 20 ms after its
 * last start, also when the tick counter wraps in between.
 */
#include <gtest/gtest.h>

#include "audio/SDLAudio.h"

namespace {
struct GuardCase {
    Uint32 lastStart;
    Uint32 now;
    bool blocks;
    const char* why;
};

constexpr Uint32 kJustBeforeWrap = 0xFFFFFFF0;  // 16 ms before the tick counter wraps to 0

// A lastStart of 0 stands for a sound never played, so it never blocks. Elapsed time is counted
// modulo 2^32: from 0xFFFFFFF0 to 4 is 16 + 4 = 20 ms and still blocked, to 5 is 21 ms and free.
constexpr GuardCase kGuardCases[] = {
    {0, 10, false, "never played"},
    {0, 0, false, "never played, at the very first tick"},
    {1000, 1000, true, "in the same millisecond"},
    {1000, 1010, true, "10 ms later"},
    {1000, 1020, true, "exactly 20 ms later"},
    {1000, 1021, false, "21 ms later"},
    {1000, 5000, false, "seconds later"},
    {kJustBeforeWrap, 0xFFFFFFF5, true, "5 ms later, just before the wrap"},
    {kJustBeforeWrap, 4, true, "20 ms later, across the wrap"},
    {kJustBeforeWrap, 5, false, "21 ms later, across the wrap"},
    {kJustBeforeWrap, 0x10, false, "32 ms later, across the wrap"},
};
}  // namespace

TEST(RepeatGuard, BlocksASoundOnlyWithin20MsOfItsLastStart) {
    for (const GuardCase& guardCase : kGuardCases) {
        EXPECT_EQ(RepeatGuardBlocks(guardCase.lastStart, guardCase.now), guardCase.blocks)
            << guardCase.why;
    }
}
