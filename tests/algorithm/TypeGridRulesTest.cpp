/*
 * Pins the rules that work on bare grids of kinds: finding lines, dropping and refilling columns,
 * generating a board and turning random numbers into kinds. Each grid starts from a background
 * without lines or is filled completely, so the expected marks and counts follow from the test's
 * own cells. Tests of random refills seed the generator, run the rule, seed it again and replay
 * the draws, which checks the order and number of draws as well as the kinds.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "algorithm/AlgorithmHelper.h"
#include "algorithm/Random.h"
#include "tests/algorithm/QuietGrid.h"
#include "tests/support/TestSupport.h"

namespace {

using namespace AlgorithmHelper;

std::string Match3Log(int windows) {
    return "AlgorithmHelper::ProcessMatch3\nRetval: " + std::to_string(windows) + "\n\n";
}

// The search resumes one character after each hit, so overlapping occurrences count too.
int Occurrences(const std::string& text, const std::string& needle) {
    int found = 0;
    for (auto at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1)) {
        ++found;
    }
    return found;
}

// --- ProcessMatch3 ---------------------------------------------------------------------------

struct Match3Case {
    const char* name;
    std::vector<Cell> line;  // the cells of kind 6; every one of them belongs to a line
    // Windows of three, not lines: a straight line of n cells holds n - 2 of them. Two crossing
    // lines of five give 3 + 3 = 6, and a column of eight also gives 6.
    int windows;
};

// Reading the input while marking a copy is what finds overlapping windows (a line of four or
// five) and the second of two crossing lines; marking in place would miss them.
const Match3Case kMatch3Cases[] = {
    {"no line", {}, 0},
    {"column of four", {{3, 2}, {3, 3}, {3, 4}, {3, 5}}, 2},
    {"row of five", {{1, 6}, {2, 6}, {3, 6}, {4, 6}, {5, 6}}, 3},
    {"T of five", {{2, 3}, {3, 3}, {4, 3}, {3, 4}, {3, 5}}, 2},
    {"plus of five", {{3, 2}, {3, 3}, {3, 4}, {2, 3}, {4, 3}}, 2},
    {"crossing lines of five",
     {{3, 1}, {3, 2}, {3, 3}, {3, 4}, {3, 5}, {1, 3}, {2, 3}, {4, 3}, {5, 3}},
     6},
    {"row of three at the right edge", {{5, 7}, {6, 7}, {7, 7}}, 1},
    {"column of eight", {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 5}, {0, 6}, {0, 7}}, 6},
};

TEST(ProcessMatch3, MarksEveryCellOfEveryLineAndCountsWindows) {
    for (const Match3Case& c : kMatch3Cases) {
        SCOPED_TRACE(c.name);
        TypeGrid grid = QuietGridWith(c.line);
        int windows = -1;
        const std::string log = CaptureLog([&] { windows = ProcessMatch3(grid); });
        EXPECT_EQ(windows, c.windows);
        EXPECT_EQ(log, Match3Log(c.windows));
        // The marker must replace the line's cells and nothing else, so the whole grid is
        // compared.
        EXPECT_EQ(grid, QuietGridWith(c.line, MatchedMarker));
    }
}

TEST(ProcessMatch3, AllEqualGridCountsEveryWindow) {
    TypeGrid grid{};
    grid.fill(4);
    int windows = 0;
    CaptureLog([&] { windows = ProcessMatch3(grid); });
    // Six windows in each of 8 columns and 8 rows: 6 * 8 * 2 = 96.
    EXPECT_EQ(windows, 96);
    for (const auto cell : grid) EXPECT_EQ(cell, MatchedMarker);
}

// --- ProcessDrop -----------------------------------------------------------------------------

constexpr std::int16_t M = MatchedMarker;
// Kinds run from 0 to 6, so -1 cannot be mistaken for one.
constexpr std::int16_t R = -1;  // in an expected column: a kind freshly drawn from the generator
using Column = std::array<std::int16_t, kBoardRows>;

struct DropCase {
    Column before;
    Column after;
};

// Kinds above a marker fall one row per call, however many markers lie below: with two markers in
// a row, 0 and 1 move down once and the lower row of the gap that remains is refilled at once.
// Every column gets as many new kinds as it had markers.
const DropCase kDropCases[] = {
    {{0, 1, M, 2, 3, 4, 5, 6}, {R, 0, 1, 2, 3, 4, 5, 6}},
    {{0, M, 1, M, 2, 3, 4, 5}, {R, 0, R, 1, 2, 3, 4, 5}},
    {{0, 1, M, M, 2, 3, 4, 5}, {R, 0, 1, R, 2, 3, 4, 5}},
    {{0, 1, 2, 3, M, M, M, 4}, {R, 0, 1, 2, 3, R, R, 4}},
    {{0, 1, 2, 3, 4, 5, 6, M}, {R, 0, 1, 2, 3, 4, 5, 6}},
    {{M, M, M, M, M, M, M, M}, {R, R, R, R, R, R, R, R}},
};

constexpr unsigned kDropSeed = 20240611;
constexpr int kDropColumn = 4;

TEST(ProcessDrop, FallsOneRowAndRefillsTopDownFromTheGenerator) {
    for (const DropCase& c : kDropCases) {
        TypeGrid grid = QuietGrid();
        // The copy relies on the cells of a column lying next to each other in the grid, top row
        // first.
        std::copy(c.before.begin(), c.before.end(), grid.begin() + CellIndex(kDropColumn, 0));

        SeedRandom(kDropSeed);
        const std::string log = CaptureLog([&] { ProcessDrop(grid); });
        // Taken right after the drop, this value shows how far the generator has advanced.
        const int nextAfterDrop = NextRandom();

        SeedRandom(kDropSeed);
        TypeGrid expected = QuietGrid();
        for (int row = 0; row < kBoardRows; ++row) {
            // Only refilled cells draw a number, from the top row down, as the drop itself must
            // do.
            expected[CellIndex(kDropColumn, row)] =
                c.after[row] == R ? JewelTypeFromRandom(NextRandom()) : c.after[row];
        }
        EXPECT_EQ(log, "AlgorithmHelper::ProcessDrop\n\n");
        EXPECT_EQ(grid, expected);
        EXPECT_EQ(nextAfterDrop, NextRandom()) << "one draw per refilled cell, no more";
    }
}

TEST(ProcessDrop, RefillsInCellIndexOrderAcrossColumns) {
    // The cells are listed with column 6 first on purpose: the refill must follow the grid's
    // order, where column 1 comes earlier.
    TypeGrid grid = QuietGridWith({{6, 0}, {1, 0}}, MatchedMarker);
    constexpr unsigned kSeed = 7;
    SeedRandom(kSeed);
    const std::int16_t firstDrawn = JewelTypeFromRandom(NextRandom());
    const std::int16_t secondDrawn = JewelTypeFromRandom(NextRandom());
    // With equal kinds the checks below would pass in either order and prove nothing.
    ASSERT_NE(firstDrawn, secondDrawn) << "pick a seed whose first two kinds differ";

    SeedRandom(kSeed);
    CaptureLog([&] { ProcessDrop(grid); });
    EXPECT_EQ(grid[CellIndex(1, 0)], firstDrawn);
    EXPECT_EQ(grid[CellIndex(6, 0)], secondDrawn);
}

// --- GenerateNewBoard ------------------------------------------------------------------------

TEST(GenerateNewBoard, EveryBoardHasNoLineAndAtLeastTenMoves) {
    constexpr unsigned kSeeds = 1000;
    constexpr int kMinimumMoves = 10;
    for (unsigned seed = 1; seed <= kSeeds; ++seed) {
        SCOPED_TRACE(seed);
        SeedRandom(seed);
        TypeGrid grid{};
        grid.fill(MatchedMarker);  // whatever the grid held before is ignored
        const std::string log = CaptureLog([&] { GenerateNewBoard(grid); });

        ASSERT_EQ(
            log.rfind("AlgorithmHelper::GenerateNewBoard\n\nAlgorithmHelper::ProcessMatch3\n", 0),
            0u);
        // The header appears once per board, however many match checks the log holds.
        ASSERT_EQ(Occurrences(log, "AlgorithmHelper::GenerateNewBoard\n\n"), 1);
        for (const auto cell : grid) ASSERT_TRUE(cell >= 0 && cell < kJewelKinds) << cell;

        // ProcessMatch3 writes its marks into the grid it is given, so it gets a copy and the
        // moves are counted on the board as generated.
        TypeGrid copy = grid;
        int windows = -1;
        int moves = -1;
        CaptureLog([&] {
            windows = ProcessMatch3(copy);
            moves = CountAvailableMoves(grid);
        });
        ASSERT_EQ(windows, 0);
        ASSERT_GE(moves, kMinimumMoves);
    }
}

// --- RandomJewelType -------------------------------------------------------------------------

TEST(JewelTypeFromRandom, SpreadsTheGeneratorRangeOverSevenKinds) {
    // Each kind covers about 32768 / 7 = 4681 numbers, hence the change between 4680 and 4682. The
    // largest number, 32767, must still give 6, as 7 is not a kind.
    const struct {
        int value;
        std::int16_t kind;
    } cases[] = {{0, 0}, {4680, 0}, {4682, 1}, {16384, 3}, {32766, 6}, {32767, 6}};
    for (const auto& c : cases) EXPECT_EQ(JewelTypeFromRandom(c.value), c.kind) << c.value;
}

TEST(RandomJewelType, ConsumesExactlyOneGeneratorValue) {
    constexpr unsigned kSeed = 99;
    SeedRandom(kSeed);
    const int first = NextRandom();
    const int second = NextRandom();

    SeedRandom(kSeed);
    EXPECT_EQ(RandomJewelType(), JewelTypeFromRandom(first));
    // A second draw inside RandomJewelType would have used this value up and shifted every
    // sequence that depends on the seed.
    EXPECT_EQ(NextRandom(), second);
}

}  // namespace
