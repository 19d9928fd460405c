#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "algorithm/AlgorithmHelper.h"
#include "tests/algorithm/QuietGrid.h"
#include "tests/support/TestSupport.h"

namespace {

using AlgorithmHelper::CountAvailableMoves;

// The whole log of one count that found the given match lines.
std::string CountLog(const std::vector<std::string>& matches) {
    std::string log = "AlgorithmHelper::CountAvailableMoves\n";
    for (const std::string& match : matches) log += match + "\n";
    return log + "Retval: " + std::to_string(matches.size()) + "\n\n";
}

struct ShapeCase {
    std::vector<Cell> cells;  // three cells of one kind on the quiet background
    std::vector<std::string> matches;
};

void ExpectCount(const ShapeCase& c) {
    const TypeGrid grid = QuietGridWith(c.cells);
    int moves = -1;
    const std::string log = CaptureLog([&] { moves = CountAvailableMoves(grid); });
    EXPECT_EQ(moves, static_cast<int>(c.matches.size()));
    EXPECT_EQ(log, CountLog(c.matches));
}

TEST(CountAvailableMoves, QuietBackgroundCountsNothing) {
    ExpectCount({{}, {}});
}

TEST(CountAvailableMoves, ShapesThatCountOnceOrNotAtAll) {
    const ShapeCase cases[] = {
        {{{1, 0}, {2, 0}, {1, 1}}, {" Match: rot 1, type L at 0, 0"}},
        {{{2, 0}, {2, 1}, {3, 2}}, {" Match: rot 1, type J at 3, 2"}},
        {{{0, 1}, {1, 1}, {2, 0}}, {" Match: rot 2, type J at 2, 2"}},
        // Mirror images of J: an exchange would make a line, yet they are not counted.
        {{{2, 0}, {2, 1}, {1, 2}}, {}},
        {{{0, 0}, {0, 1}, {1, 2}}, {}},
        {{{1, 0}, {2, 1}, {1, 2}}, {" Match: rot 1, type C at 0, 0"}},
        // A C whose window would reach left of the board.
        {{{0, 0}, {1, 1}, {0, 2}}, {}},
        {{{0, 5}, {1, 5}, {3, 5}}, {" Match: type i (Inverted: !) at 0, 5"}},
        {{{0, 5}, {2, 5}, {3, 5}}, {" Match: type i at 0, 5"}},
        {{{4, 0}, {4, 1}, {4, 3}}, {" Match: type i (##_#) at 4, 0"}},
        {{{4, 0}, {4, 2}, {4, 3}}, {" Match: type i (#_##) at 4, 0"}},
    };
    for (const ShapeCase& c : cases) {
        SCOPED_TRACE(c.matches.empty() ? "not counted" : c.matches.front());
        ExpectCount(c);
    }
}

// Every rotation of the three window patterns, placed in the window whose top-left cell is
// (2, 2); the J line names the window's bottom-right cell (4, 4).
TEST(CountAvailableMoves, EachRotationTurnsThePatternAQuarterTurnCounterClockwise) {
    constexpr int kLeft = 2;
    constexpr int kTop = 2;
    const struct {
        std::vector<Cell> offsets;
        const char* match;
    } cases[] = {
        {{{1, 0}, {1, 1}, {2, 2}}, " Match: rot 1, type J at 4, 4"},
        {{{1, 0}, {1, 1}, {2, 0}}, " Match: rot 1, type L at 2, 2"},
        {{{1, 0}, {2, 1}, {1, 2}}, " Match: rot 1, type C at 2, 2"},
        {{{0, 1}, {1, 1}, {2, 0}}, " Match: rot 2, type J at 4, 4"},
        {{{0, 1}, {1, 1}, {0, 0}}, " Match: rot 2, type L at 2, 2"},
        {{{0, 1}, {1, 0}, {2, 1}}, " Match: rot 2, type C at 2, 2"},
        {{{1, 2}, {1, 1}, {0, 0}}, " Match: rot 3, type J at 4, 4"},
        {{{1, 2}, {1, 1}, {0, 2}}, " Match: rot 3, type L at 2, 2"},
        {{{1, 2}, {0, 1}, {1, 0}}, " Match: rot 3, type C at 2, 2"},
        {{{2, 1}, {1, 1}, {0, 2}}, " Match: rot 4, type J at 4, 4"},
        {{{2, 1}, {1, 1}, {2, 2}}, " Match: rot 4, type L at 2, 2"},
        {{{2, 1}, {1, 2}, {0, 1}}, " Match: rot 4, type C at 2, 2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.match);
        std::vector<Cell> cells;
        for (const Cell& offset : c.offsets)
            cells.push_back({kLeft + offset.column, kTop + offset.row});
        ExpectCount({cells, {c.match}});
    }
}

TEST(CountAvailableMoves, AllEqualGridCountsEveryTest) {
    // 36 windows x 4 rotations x 3 patterns, then 2 straight tests at 40 places per direction.
    constexpr int kEveryTest = 36 * 4 * 3 + 8 * 5 * 2 + 5 * 8 * 2;
    static_assert(kEveryTest == 592);
    TypeGrid grid{};
    grid.fill(2);
    int moves = 0;
    const std::string log = CaptureLog([&] { moves = CountAvailableMoves(grid); });
    const std::vector<std::string> lines = LogLines(log);

    EXPECT_EQ(moves, kEveryTest);
    ASSERT_EQ(lines.size(), kEveryTest + 3u);  // header, matches, result and its blank line
    EXPECT_EQ(lines.front(), "AlgorithmHelper::CountAvailableMoves");
    EXPECT_EQ(lines[1], " Match: rot 1, type J at 2, 2");
    EXPECT_EQ(lines[2], " Match: rot 1, type L at 0, 0");
    EXPECT_EQ(lines[kEveryTest], " Match: type i (Inverted: !) at 4, 7");
    EXPECT_EQ(lines[kEveryTest + 1], "Retval: 592");
    int matchLines = 0;
    for (const std::string& line : lines) matchLines += line.rfind(" Match: ", 0) == 0 ? 1 : 0;
    EXPECT_EQ(matchLines, kEveryTest);
}

}  // namespace
