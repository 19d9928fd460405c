/*
 * Steps jewels through Update one call at a time and checks falling, landing, shrinking and the
 * return with a new kind. A fall adds the whole part of the speed to y, then raises the speed by 8
 * percent up to 15, until the target is reached. A dying jewel shrinks first, and its fall waits
 * until that is over. The results are read from the jewel's fields and from the captured log, and
 * the random generator is seeded where the new kind matters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "algorithm/AlgorithmHelper.h"
#include "algorithm/Random.h"
#include "audio/SDLAudio.h"
#include "objects/AOJewel.h"
#include "tests/support/TestSupport.h"

namespace {
constexpr const char* kSheet = "JewelSpriteSheet";

// A jewel of the given column whose fall to targetY starts at rest from startY.
AOJewel FallingJewel(int column, std::int32_t startY, std::int32_t targetY) {
    // Built at the target, because Init takes the current y as dropTargetY. Only then is the jewel
    // moved to startY, and dropping is set last since Init clears it.
    AOJewel jewel(HomeX(column), targetY, kCellSize, kCellSize, kSheet);
    jewel.Init();
    jewel.SetPosition(HomeX(column), startY);
    jewel.dropping = true;
    return jewel;
}

// The landing lines of a log; sound lines and the like are left out.
std::vector<std::string> LandingLines(const std::string& log) {
    std::vector<std::string> landings;
    for (const std::string& line : LogLines(log)) {
        // Searching backwards from position 0 can match only at the start of the line, so this is
        // a starts-with test.
        if (line.rfind("Jewel (", 0) == 0) landings.push_back(line);
    }
    return landings;
}
}  // namespace

TEST(AOJewelFall, FiftyTwoPixelsTakeEighteenStepsAndASnap) {
    AOJewel jewel = FallingJewel(3, 120, 172);
    // The whole parts of 1.5, 1.62, 1.75, 1.89, 2.04 and so on. They add up to 47, which takes the
    // jewel from 120 to 167.
    const int expectedSteps[] = {1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 3, 3, 3, 4, 4, 4, 5, 5};
    for (const int step : expectedSteps) {
        const std::int32_t before = jewel.GetY();
        const std::string log = CaptureLog([&] { jewel.Update(); });
        EXPECT_EQ(jewel.GetY() - before, step);
        EXPECT_EQ(log, "");
        ASSERT_TRUE(jewel.dropping);
    }
    ASSERT_EQ(jewel.GetY(), 167);

    SDLAudio::Instance().lastPlayed.clear();  // no earlier landing may hold the sound back
    // The next step would be 5.99, enough to reach 172, so the jewel lands. The log names row 2
    // because it is worked out from y 167, before the snap: (167 - 16) / 52 rounds down to 2.
    const std::string log = CaptureLog([&] { jewel.Update(); });
    EXPECT_EQ(jewel.GetY(), 172);
    const std::vector<std::string> expectedLog = {
        "Jewel (likely:[3][2]) finished dropping at y:172",
        "SDLAudio::PlaySound(GemOnGem)",
    };
    EXPECT_EQ(LogLines(log), expectedLog);
    EXPECT_FALSE(jewel.dropping);
    // Back at the starting speed, so the next fall begins slowly again.
    EXPECT_EQ(jewel.fallSpeed, 1.5f);

    const std::string after = CaptureLog([&] { jewel.Update(); });
    EXPECT_EQ(jewel.GetY(), 172);
    EXPECT_EQ(after, "");
}

TEST(AOJewelFall, SpeedGrowsByEightPercentUpToFifteen) {
    // The 40 steps cover only 303 of the 6000 pixels, so no landing cuts the series short.
    AOJewel jewel = FallingJewel(0, -3000, 3000);
    const int expectedSteps[] = {1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 3,  3,  3,  4,  4,
                                 4, 5, 5, 5, 6, 6, 7, 8, 8, 9, 10, 11, 11, 12, 13};
    std::vector<int> steps;
    for (int update = 0; update < 40; ++update) {
        const std::int32_t before = jewel.GetY();
        jewel.Update();
        steps.push_back(jewel.GetY() - before);
        ASSERT_LE(jewel.fallSpeed, 15.0f) << "after update " << update + 1;
    }
    const std::vector<int> firstThirty(steps.begin(), steps.begin() + 30);
    EXPECT_EQ(firstThirty, std::vector<int>(std::begin(expectedSteps), std::end(expectedSteps)));
    // The 30th step is made at about 13.98; 8 percent more would be 15.09, so the limit holds from
    // the 31st step on.
    EXPECT_EQ(std::vector<int>(steps.begin() + 30, steps.end()), std::vector<int>(10, 15));
    EXPECT_EQ(jewel.fallSpeed, 15.0f);
}

TEST(AOJewelFall, OneUpdateFromAGivenStart) {
    struct Case {
        std::int32_t startY;
        float fallSpeed;
        std::int32_t expectedY;
        const char* landingLine;  // nullptr when the jewel is still falling
    };
    // Column 3, dropping toward y 172 (row 3). The cell in the line is where the jewel was.
    const Case cases[] = {
        {172, 1.5f, 172, "Jewel (likely:[3][3]) finished dropping at y:172"},
        {180, 1.5f, 172, "Jewel (likely:[3][3]) finished dropping at y:172"},
        {400, 15.0f, 172, "Jewel (likely:[3][7]) finished dropping at y:172"},
        {171, 1.5f, 172, "Jewel (likely:[3][2]) finished dropping at y:172"},
        {170, 2.0f, 172, "Jewel (likely:[3][2]) finished dropping at y:172"},
        {160, 12.5f, 172, "Jewel (likely:[3][2]) finished dropping at y:172"},
        {170, 1.5f, 171, nullptr},
        {169, 2.9f, 171, nullptr},
        {150, 15.0f, 165, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("from y " + std::to_string(c.startY) + " at speed " +
                     std::to_string(c.fallSpeed));
        AOJewel jewel = FallingJewel(3, c.startY, 172);
        jewel.fallSpeed = c.fallSpeed;
        const std::string log = CaptureLog([&] { jewel.Update(); });
        EXPECT_EQ(jewel.GetY(), c.expectedY);
        if (c.landingLine != nullptr) {
            EXPECT_EQ(LandingLines(log), std::vector<std::string>{c.landingLine});
            EXPECT_FALSE(jewel.dropping);
            EXPECT_EQ(jewel.fallSpeed, 1.5f);
        } else {
            EXPECT_TRUE(LandingLines(log).empty()) << log;
            EXPECT_TRUE(jewel.dropping);
        }
    }
}

TEST(AOJewelShrink, ShrinksByTwoThenComesBackDeadWithANewKind) {
    constexpr unsigned kSeed = 20240611;
    SeedRandom(kSeed);
    const int firstDraw = NextRandom();
    const int secondDraw = NextRandom();
    // Seeding again rewinds the generator, so the jewel will meet the two draws just noted.
    SeedRandom(kSeed);

    AOJewel jewel(356, 276, kCellSize, kCellSize, kSheet);
    jewel.Init();
    jewel.jewelType = 99;  // not a kind, so the redraw shows
    jewel.dying = true;
    // After 25 updates 2 pixels are left. The 26th would reach 0, and instead restores the full
    // size, sets dead and draws a new kind.
    for (int update = 1; update <= 25; ++update) {
        jewel.Update();
        ASSERT_EQ(jewel.GetWidth(), 52 - 2 * update);
        ASSERT_EQ(jewel.GetHeight(), 52 - 2 * update);
        ASSERT_TRUE(jewel.dying);
        ASSERT_FALSE(jewel.dead);
        ASSERT_EQ(jewel.jewelType, 99);
    }
    jewel.Update();
    EXPECT_EQ(jewel.GetWidth(), 52);
    EXPECT_EQ(jewel.GetHeight(), 52);
    EXPECT_FALSE(jewel.dying);
    EXPECT_TRUE(jewel.dead);
    EXPECT_GE(jewel.jewelType, 0);
    EXPECT_LE(jewel.jewelType, 6);
    // The new kind is the game generator's next draw, and only one draw is taken.
    EXPECT_EQ(jewel.jewelType, AlgorithmHelper::JewelTypeFromRandom(firstDraw));
    // If the jewel had taken more than one draw, the generator would already be past this value.
    EXPECT_EQ(NextRandom(), secondDraw);
}

TEST(AOJewelShrink, ADyingJewelDoesNotFallUntilItIsGone) {
    AOJewel jewel = FallingJewel(2, 100, 172);
    jewel.dying = true;
    for (int update = 1; update <= 26; ++update) {
        const std::string log = CaptureLog([&] { jewel.Update(); });
        ASSERT_EQ(jewel.GetY(), 100) << "update " << update;
        ASSERT_EQ(log, "");
    }
    EXPECT_TRUE(jewel.dead);
    // The fall was held back, not cancelled: the first update after the shrinking moves the jewel
    // by the usual first step, from 100 to 101.
    EXPECT_TRUE(jewel.dropping);
    EXPECT_EQ(jewel.fallSpeed, 1.5f);
    jewel.Update();
    EXPECT_EQ(jewel.GetY(), 101);
}

TEST(AOJewel, InitPutsTheJewelAtRestWhereItStands) {
    AOJewel jewel(252, 68, kCellSize, kCellSize, kSheet);
    jewel.jewelType = 4;
    jewel.animFrame = 9;
    jewel.fallSpeed = 7.0f;
    jewel.hovering = jewel.dropping = jewel.dying = jewel.dead = true;
    jewel.SetSelected(true);
    EXPECT_EQ(jewel.Init(), 0);
    EXPECT_EQ(jewel.dropTargetY, 68);
    EXPECT_EQ(jewel.fallSpeed, 1.5f);
    // The fall and animation states are cleared, while kind, animation count, selection and
    // position are kept.
    EXPECT_FALSE(jewel.hovering || jewel.dropping || jewel.dying || jewel.dead);
    EXPECT_EQ(jewel.jewelType, 4);
    EXPECT_EQ(jewel.animFrame, 9);
    EXPECT_TRUE(jewel.IsSelected());
    EXPECT_EQ(jewel.GetX(), 252);
    EXPECT_EQ(jewel.GetY(), 68);
}

TEST(GetJewelCell, TruncatesTowardZeroWithoutRangeCheck) {
    struct Case {
        std::int32_t x;
        std::int32_t y;
        std::int32_t column;
        std::int32_t row;
    };
    // The cell is (x - 200) / 52 and (y - 16) / 52, cut toward zero. So x 199 still gives column
    // 0, and only a full cell outside gives -1: x 147 is -53 / 52, y -36 is -52 / 52.
    const Case cases[] = {
        {200, -36, 0, -1}, {200, -35, 0, 0}, {199, 15, 0, 0},  {200, 67, 0, 0},
        {200, 68, 0, 1},   {356, 276, 3, 5}, {564, 380, 7, 7}, {147, 16, -1, 0},
    };
    for (const Case& c : cases) {
        const AOJewel jewel(c.x, c.y, kCellSize, kCellSize, kSheet);
        const JewelCell cell = GetJewelCell(jewel);
        EXPECT_EQ(cell.column, c.column) << "at (" << c.x << ", " << c.y << ")";
        EXPECT_EQ(cell.row, c.row) << "at (" << c.x << ", " << c.y << ")";
    }
}
