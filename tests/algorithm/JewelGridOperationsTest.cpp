/*
 * Exercises the operations that work on the jewel objects of a board: marking lines, counting
 * moves, dealing, swapping, respawning, hit testing and adjacency. The fixture keeps two views of
 * the same 64 jewels, an owning list that stays in starting order and a grid of plain pointers
 * that the operations rearrange, so a test can compare where a jewel is with where it began. Where
 * a call's log is compared, the exact wording and order of its lines are part of the contract. The
 * random deal is predicted by seeding the generator twice with one number and replaying the draws.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "algorithm/AlgorithmHelper.h"
#include "algorithm/Random.h"
#include "objects/AOJewel.h"
#include "tests/algorithm/QuietGrid.h"
#include "tests/support/TestSupport.h"

namespace {

using namespace AlgorithmHelper;

constexpr int kObjectSlots = 72;  // 64 jewels, the selection, the swap target and six buttons

// 64 jewels at rest in their home cells, in an object array shaped like the board's.
class JewelGridTest : public ::testing::Test {
protected:
    // The loops run column by column and top to bottom because push_back must put each jewel at
    // its CellIndex: Original and SetKinds index the list that way. Swapping the loops would pair
    // jewels with the wrong cells.
    JewelGridTest() {
        for (int column = 0; column < kBoardColumns; ++column) {
            for (int row = 0; row < kBoardRows; ++row) {
                auto jewel = std::make_unique<AOJewel>(HomeX(column), HomeY(row), kCellSize,
                                                       kCellSize, "JewelSpriteSheet");
                jewel->Init();
                objects[CellIndex(column, row)] = jewel.get();
                jewels.push_back(std::move(jewel));
            }
        }
    }

    // The jewel the grid holds for a cell now.
    AOJewel* At(int column, int row) const {
        // The cast is unchecked. It holds because the first 64 entries contain nothing but jewels;
        // the slots after them stay null in these tests.
        return static_cast<AOJewel*>(objects[CellIndex(column, row)]);
    }
    // The jewel that started in a cell.
    AOJewel* Original(int column, int row) const { return jewels[CellIndex(column, row)].get(); }

    // Kinds are assigned in starting order, which matches the grid only while no jewel has been
    // moved to another cell, so the tests call this first.
    void SetKinds(const TypeGrid& kinds) {
        for (int i = 0; i < kJewelCount; ++i) jewels[i]->jewelType = kinds[i];
    }

    // Owns the jewels. The grid below holds bare pointers into this list, so no operation on the
    // grid can free a jewel or change this order.
    std::vector<std::unique_ptr<AOJewel>> jewels;  // jewel i started in cell i
    std::array<ActiveObject*, kObjectSlots> objects{};
};

// --- Bridges to the type-grid rules ----------------------------------------------------------

TEST_F(JewelGridTest, MarkMatchedJewelsOnABoardWithoutLinesTouchesNothing) {
    // The background has no line, so this pins the quiet case: a count of zero, the log still
    // written, and neither flags nor kinds altered.
    SetKinds(QuietGrid());
    int windows = -1;
    const std::string log = CaptureLog([&] { windows = MarkMatchedJewels(objects.data()); });
    EXPECT_EQ(windows, 0);
    EXPECT_EQ(log, "AlgorithmHelper::ProcessMatch3\nRetval: 0\n\n");
    for (const auto& jewel : jewels) EXPECT_FALSE(jewel->dying);
    EXPECT_EQ(KindsOf(objects.data()), QuietGrid());
}

TEST_F(JewelGridTest, MarkMatchedJewelsSetsDyingOnExactlyTheLine) {
    // Four cells in column 2 hold two overlapping windows of three, rows 2 to 4 and rows 3 to 5,
    // hence the count of 2 below although there is just one line.
    const std::vector<Cell> line = {{2, 2}, {2, 3}, {2, 4}, {2, 5}};
    SetKinds(QuietGridWith(line));
    Original(7, 7)->dying = true;  // only ever set: a jewel outside the line keeps its flag
    int windows = -1;
    const std::string log = CaptureLog([&] { windows = MarkMatchedJewels(objects.data()); });

    EXPECT_EQ(windows, 2);
    EXPECT_EQ(log, "AlgorithmHelper::ProcessMatch3\nRetval: 2\n\n");
    // The same cells filled with the marker serve as a map of which jewels should be dying. The
    // jewels themselves must keep their kinds, which the last check compares with the unmarked
    // grid.
    const TypeGrid marks = QuietGridWith(line, MatchedMarker);
    for (int i = 0; i < kJewelCount; ++i) {
        const bool expected = marks[i] == MatchedMarker || i == CellIndex(7, 7);
        EXPECT_EQ(jewels[i]->dying, expected) << "cell index " << i;
    }
    EXPECT_EQ(KindsOf(objects.data()), QuietGridWith(line)) << "kinds are not changed";
}

TEST_F(JewelGridTest, CountJewelMovesCountsTheJewelsKinds) {
    // Three cells of the shape kind form one counted pattern in the window at 0, 0. The result
    // shows that the kinds are read from the jewels and passed on in grid order.
    SetKinds(QuietGridWith({{1, 0}, {2, 0}, {1, 1}}));
    int moves = -1;
    const std::string log = CaptureLog([&] { moves = CountJewelMoves(objects.data()); });
    EXPECT_EQ(moves, 1);
    EXPECT_EQ(log,
              "AlgorithmHelper::CountAvailableMoves\n Match: rot 1, type L at 0, 0\n"
              "Retval: 1\n\n");
}

// --- DealNewBoard ----------------------------------------------------------------------------

TEST_F(JewelGridTest, DealNewBoardGivesNewKindsAndDropsEveryColumnInAsACascade) {
    constexpr unsigned kSeed = 4242;
    constexpr int kBoardHeight = 416;  // pixels: the deal first lifts the board by its height

    // The expected deal, drawn from the same seed: the board, then one stagger per jewel,
    // column 0 first and each column from its bottom row up.
    SeedRandom(kSeed);
    // The prediction consumes random numbers exactly as the deal does: first all those the board
    // generation needs, then 64 staggers. A change in the order or number of draws in either place
    // shifts every later value.
    TypeGrid expectedKinds{};
    const std::string generateLog = CaptureLog([&] { GenerateNewBoard(expectedKinds); });
    std::array<int, kJewelCount> expectedY{};
    for (int column = 0; column < kBoardColumns; ++column) {
        // For the bottom row at home this is 380 - 416 = -36, the height of the lifted bottom
        // jewel, which the deal adds to the whole column once more.
        int lift = HomeY(kBoardRows - 1) - kBoardHeight;
        for (int row = kBoardRows - 1; row >= 0; --row) {
            // Each draw adds 0 to 200 pixels upward, cut toward zero, and the sum carries on to
            // the rows above. A draw of 16384 gives -100, so a bottom jewel would start at 380 -
            // 416 - 36 - 100 = -172.
            lift += static_cast<int>(NextRandom() / 32767.0 * -200.0);
            expectedY[CellIndex(column, row)] = HomeY(row) - kBoardHeight + lift;
        }
    }

    // Starting the generator again from the same seed makes the real deal see the numbers the
    // prediction used.
    SeedRandom(kSeed);
    const std::string log = CaptureLog([&] { DealNewBoard(objects.data()); });

    EXPECT_EQ(log, generateLog) << "the deal writes no lines of its own";
    EXPECT_EQ(KindsOf(objects.data()), expectedKinds);
    for (int column = 0; column < kBoardColumns; ++column) {
        for (int row = 0; row < kBoardRows; ++row) {
            SCOPED_TRACE(testing::Message() << "cell " << column << ", " << row);
            const AOJewel* jewel = At(column, row);
            // The deal changes kinds and positions but leaves each jewel in its own grid entry.
            EXPECT_EQ(jewel, Original(column, row));
            EXPECT_EQ(jewel->GetX(), HomeX(column));
            EXPECT_EQ(jewel->GetY(), expectedY[CellIndex(column, row)]);
            EXPECT_EQ(jewel->dropTargetY, HomeY(row));
            EXPECT_TRUE(jewel->dropping);
            EXPECT_FALSE(jewel->dying);
            EXPECT_FALSE(jewel->dead);
        }
        const int bottomY = At(column, kBoardRows - 1)->GetY();
        // The limits follow from the stagger: -36 - 36 = -72 with none, and 200 higher, -272, with
        // the largest draw.
        EXPECT_GE(bottomY, -272);
        EXPECT_LE(bottomY, -72);
        for (int row = 0; row + 1 < kBoardRows; ++row) {
            // The stagger of an upper jewel includes that of the jewels below it, so the gap
            // between neighbours is at least one cell and falling jewels of a column never
            // overlap.
            EXPECT_LE(At(column, row)->GetY(), At(column, row + 1)->GetY() - kCellSize);
        }
    }
}

TEST_F(JewelGridTest, QuickDealsInARowKeepTheJewelsWithinReach) {
    // Each deal lifts a column by its bottom jewel's height: without a ceiling, deals made
    // before the last one lands double the height each time until the positions overflow.
    constexpr int kDeals = 100;
    constexpr int kLowestCeiling = -2000000;  // far above any board, far inside 32 bits
    SeedRandom(7);
    // The log is captured only to keep it out of the test output. Doubling from 72 pixels would
    // pass the 32-bit range after about 25 deals, so a hundred go well beyond the point where a
    // missing ceiling shows.
    CaptureLog([&] {
        for (int deal = 0; deal < kDeals; ++deal) DealNewBoard(objects.data());
    });
    for (int column = 0; column < kBoardColumns; ++column) {
        for (int row = 0; row < kBoardRows; ++row) {
            SCOPED_TRACE(testing::Message() << "cell " << column << ", " << row);
            EXPECT_GT(At(column, row)->GetY(), kLowestCeiling);
            // Whatever the ceiling does to the height, each jewel must still be above its home and
            // falling toward it.
            EXPECT_LT(At(column, row)->GetY(), HomeY(row));
            EXPECT_TRUE(At(column, row)->dropping);
        }
        for (int row = 0; row + 1 < kBoardRows; ++row) {
            // Limiting the height must move a column as a whole: if each jewel were held at the
            // ceiling separately, they would end up on top of one another.
            EXPECT_LE(At(column, row)->GetY(), At(column, row + 1)->GetY() - kCellSize);
        }
    }
}

// --- SwapJewels ------------------------------------------------------------------------------

TEST_F(JewelGridTest, SwapJewelsExchangesTheEntriesAndASecondCallUndoesIt) {
    AOJewel* const left = Original(2, 3);
    AOJewel* const right = Original(3, 3);

    const std::string log = CaptureLog([&] { SwapJewels(left, right, objects.data()); });
    EXPECT_EQ(log, "AlgorithmHelper::SwapJewels()... swapped [2][3] and [3][3]\n");
    EXPECT_EQ(At(2, 3), right);
    EXPECT_EQ(At(3, 3), left);
    EXPECT_EQ(left->GetX(), HomeX(2)) << "only the grid changes, not the jewels";
    EXPECT_EQ(right->GetX(), HomeX(3));

    // The same arguments now log the cells in reverse. The left jewel has not moved on screen, so
    // the cells come from searching the grid for the pointers, not from the jewels' positions.
    const std::string undoLog = CaptureLog([&] { SwapJewels(left, right, objects.data()); });
    EXPECT_EQ(undoLog, "AlgorithmHelper::SwapJewels()... swapped [3][3] and [2][3]\n");
    EXPECT_EQ(At(2, 3), left);
    EXPECT_EQ(At(3, 3), right);
}

// --- RemoveAndSpawn --------------------------------------------------------------------------

TEST_F(JewelGridTest, RemoveAndSpawnBringsTheJewelBackAboveItsColumn) {
    AOJewel* const dying = Original(5, 4);
    dying->dead = true;
    const std::string log = CaptureLog([&] { RemoveAndSpawn(dying, objects.data()); });

    // Four swaps carry the jewel from row 4 to row 0, which shifts the jewels of rows 0 to 3 down
    // one entry. It is then placed at -36 with its target reset to the same height, so that the
    // last step can add one cell of 52 to the targets of rows 0 to 4 alike: -36 becomes 16, 172
    // becomes 224.
    EXPECT_EQ(log,
              "\nRemoveAndSpawn()\n"
              " Dealing with dead jewel at [5][4]\n"
              "Swap [5][4]-[5][3], \n"
              "Swap [5][3]-[5][2], \n"
              "Swap [5][2]-[5][1], \n"
              "Swap [5][1]-[5][0], \n"
              " Jewel move: (y:224)->(y:-36) \n"
              "Resetting drop target! From 224 to -36\n"
              "For jewel at [5][0], Drop target dropping from -36 to 16\n"
              "For jewel at [5][1], Drop target dropping from 16 to 68\n"
              "For jewel at [5][2], Drop target dropping from 68 to 120\n"
              "For jewel at [5][3], Drop target dropping from 120 to 172\n"
              "For jewel at [5][4], Drop target dropping from 172 to 224\n"
              "End RemoveAndSpawn()\n");
    EXPECT_EQ(At(5, 0), dying);
    EXPECT_FALSE(dying->dead);
    EXPECT_EQ(dying->GetX(), HomeX(5));
    EXPECT_EQ(dying->GetY(), -36);
    for (int row = 1; row <= 4; ++row) {
        SCOPED_TRACE(row);
        // A jewel that was above the gap has a new entry and a new target but still its old
        // height; the difference is the distance it has yet to fall.
        EXPECT_EQ(At(5, row), Original(5, row - 1));
        EXPECT_EQ(At(5, row)->GetY(), HomeY(row - 1)) << "keeps its position and falls";
    }
    for (int row = 0; row <= 4; ++row) {
        EXPECT_EQ(At(5, row)->dropTargetY, HomeY(row));
        EXPECT_TRUE(At(5, row)->dropping);
    }
    // Rows below the removed jewel take no part: same entry, same target, not falling.
    for (int row = 5; row < kBoardRows; ++row) {
        EXPECT_EQ(At(5, row), Original(5, row));
        EXPECT_EQ(At(5, row)->dropTargetY, HomeY(row));
        EXPECT_FALSE(At(5, row)->dropping);
    }
}

TEST_F(JewelGridTest, RemoveAndSpawnOfATopRowJewelOnlyLiftsIt) {
    AOJewel* const dying = Original(2, 0);
    dying->dead = true;
    const std::string log = CaptureLog([&] { RemoveAndSpawn(dying, objects.data()); });

    // With no row above there is nothing to swap, so no swap lines appear, yet the lift, the
    // target reset and the single drop still take place.
    EXPECT_EQ(log,
              "\nRemoveAndSpawn()\n"
              " Dealing with dead jewel at [2][0]\n"
              " Jewel move: (y:16)->(y:-36) \n"
              "Resetting drop target! From 16 to -36\n"
              "For jewel at [2][0], Drop target dropping from -36 to 16\n"
              "End RemoveAndSpawn()\n");
    EXPECT_EQ(At(2, 0), dying);
    EXPECT_EQ(dying->GetY(), -36);
    EXPECT_EQ(dying->dropTargetY, 16);
    EXPECT_TRUE(dying->dropping);
}

TEST_F(JewelGridTest, RemoveAndSpawnOfTwoJewelsInOneColumnAddsUpTheDrops) {
    constexpr int kColumn = 6;
    AOJewel* const upper = Original(kColumn, 5);
    AOJewel* const lower = Original(kColumn, 6);
    // Both are flagged before the first call, which must handle just the jewel it is given: the
    // log of that call does not mention the lower one.
    upper->dead = lower->dead = true;

    std::string log = CaptureLog([&] { RemoveAndSpawn(upper, objects.data()); });
    log += CaptureLog([&] { RemoveAndSpawn(lower, objects.data()); });

    std::string expected =
        "\nRemoveAndSpawn()\n"
        " Dealing with dead jewel at [6][5]\n";
    // The first jewel passes five others on its way from row 5 to row 0.
    for (int k = 5; k >= 1; --k) {
        expected += "Swap [6][" + std::to_string(k) + "]-[6][" + std::to_string(k - 1) + "], \n";
    }
    expected +=
        " Jewel move: (y:276)->(y:-36) \n"
        "Resetting drop target! From 276 to -36\n"
        "For jewel at [6][0], Drop target dropping from -36 to 16\n"
        "For jewel at [6][1], Drop target dropping from 16 to 68\n"
        "For jewel at [6][2], Drop target dropping from 68 to 120\n"
        "For jewel at [6][3], Drop target dropping from 120 to 172\n"
        "For jewel at [6][4], Drop target dropping from 172 to 224\n"
        "For jewel at [6][5], Drop target dropping from 224 to 276\n"
        "End RemoveAndSpawn()\n"
        "\nRemoveAndSpawn()\n"
        " Dealing with dead jewel at [6][6]\n";
    // The second starts one row lower and needs six swaps, the last of them with the upper jewel,
    // which by then waits in row 0.
    for (int k = 6; k >= 1; --k) {
        expected += "Swap [6][" + std::to_string(k) + "]-[6][" + std::to_string(k - 1) + "], \n";
    }
    expected +=
        " Jewel move: (y:328)->(y:-36) \n"
        "Resetting drop target! From 328 to -36\n"
        "For jewel at [6][0], Drop target dropping from -36 to 16\n"
        "For jewel at [6][1], Drop target dropping from 16 to 68\n"
        "For jewel at [6][2], Drop target dropping from 68 to 120\n"
        "For jewel at [6][3], Drop target dropping from 120 to 172\n"
        "For jewel at [6][4], Drop target dropping from 172 to 224\n"
        "For jewel at [6][5], Drop target dropping from 224 to 276\n"
        "For jewel at [6][6], Drop target dropping from 276 to 328\n"
        "End RemoveAndSpawn()\n";
    EXPECT_EQ(log, expected);

    EXPECT_EQ(At(kColumn, 0), lower);
    EXPECT_EQ(At(kColumn, 1), upper);
    EXPECT_EQ(lower->GetY(), -36);
    // Both wait at the same height for now. The second call pushed the upper jewel to row 1 and
    // its target from 16 to 68, so the two separate as they fall.
    EXPECT_EQ(upper->GetY(), -36);
    EXPECT_EQ(lower->dropTargetY, 16);
    EXPECT_EQ(upper->dropTargetY, 68);
    // Each call lowers the targets of these five jewels by one cell of 52. The jewel from row 0
    // stays at 16 and now falls to 120.
    constexpr int kTwoRows = 2 * kCellSize;
    for (int row = 0; row <= 4; ++row) {
        SCOPED_TRACE(row);
        AOJewel* const fallen = Original(kColumn, row);
        EXPECT_EQ(At(kColumn, row + 2), fallen);
        EXPECT_EQ(fallen->GetY(), HomeY(row));
        EXPECT_EQ(fallen->dropTargetY, HomeY(row) + kTwoRows);
        EXPECT_TRUE(fallen->dropping);
    }
    EXPECT_EQ(At(kColumn, 7), Original(kColumn, 7));
    EXPECT_EQ(Original(kColumn, 7)->dropTargetY, HomeY(7));
    EXPECT_FALSE(Original(kColumn, 7)->dropping);
}

// --- GetJewelAt ------------------------------------------------------------------------------

TEST_F(JewelGridTest, GetJewelAtMapsPointsInsideTheBoardToTheirCells) {
    // The board covers x 200 to 615 and y 16 to 431 in cells of 52. The pairs 251, 67 and 252, 68
    // lie on either side of a cell border; 410, 300 gives column 210 / 52 = 4 and row 284 / 52 =
    // 5.
    const struct {
        int x;
        int y;
        Cell cell;
    } cases[] = {
        {200, 16, {0, 0}}, {615, 431, {7, 7}}, {251, 67, {0, 0}},
        {252, 68, {1, 1}}, {410, 300, {4, 5}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GetJewelAt(c.x, c.y, objects.data()), At(c.cell.column, c.cell.row))
            << c.x << ", " << c.y;
    }
}

TEST_F(JewelGridTest, GetJewelAtGivesTheCellsJewelWhereverItIsDrawn) {
    // The jewel is drawn above the board, but a point in cell 1, 1 still finds it, because the
    // lookup uses the grid entry and not the jewel's position.
    At(1, 1)->SetPosition(HomeX(1), kSpawnY);
    EXPECT_EQ(GetJewelAt(260, 70, objects.data()), Original(1, 1));
}

TEST_F(JewelGridTest, GetJewelAtFindsNothingOutsideTheBoard) {
    // One pixel beyond each edge, then a point negative in both. The left and top edges need a
    // test of their own: (199 - 200) / 52 rounds to 0 in C++ and would pass for column 0.
    const struct {
        int x;
        int y;
    } cases[] = {{199, 100}, {616, 100}, {300, 15}, {300, 432}, {-5, -5}};
    for (const auto& c : cases) {
        EXPECT_EQ(GetJewelAt(c.x, c.y, objects.data()), nullptr) << c.x << ", " << c.y;
    }
}

// --- IsAdjacent ------------------------------------------------------------------------------

constexpr std::int32_t kUntouched = 99;

TEST_F(JewelGridTest, IsAdjacentGivesWhereTheSecondJewelLies) {
    const struct {
        Cell first;
        Cell second;
        std::int32_t direction;
    } cases[] = {
        {{3, 4}, {3, 3}, 1},  // above
        {{3, 3}, {3, 4}, 2},  // below
        {{4, 3}, {3, 3}, 3},  // left
        {{2, 3}, {3, 3}, 4},  // right
        {{0, 0}, {0, 1}, 2}, {{7, 7}, {6, 7}, 3},
    };
    for (const auto& c : cases) {
        // A value outside the directions 1 to 4, so a call that forgets to write its result is
        // noticed.
        std::int32_t direction = kUntouched;
        EXPECT_TRUE(IsAdjacent(At(c.first.column, c.first.row), At(c.second.column, c.second.row),
                               direction));
        EXPECT_EQ(direction, c.direction);
    }
}

TEST_F(JewelGridTest, IsAdjacentRejectsOtherPairsAndLeavesTheDirection) {
    const struct {
        Cell first;
        Cell second;
    } cases[] = {
        {{3, 3}, {3, 3}},                    // the same cell
        {{3, 3}, {4, 4}},                    // diagonal
        {{3, 3}, {2, 2}}, {{3, 3}, {3, 5}},  // two apart
        {{3, 3}, {5, 3}},
    };
    for (const auto& c : cases) {
        // Callers may rely on the direction keeping its old value when the answer is false.
        std::int32_t direction = kUntouched;
        EXPECT_FALSE(IsAdjacent(At(c.first.column, c.first.row), At(c.second.column, c.second.row),
                                direction));
        EXPECT_EQ(direction, kUntouched);
    }
}

// A jewel waiting at y = -36 lies in lattice row -1 (stored as 65535), rounded down, not
// toward zero: it is next to neither the top row's cell nor the cell below that.
TEST_F(JewelGridTest, IsAdjacentPutsAJewelAboveTheBoardInItsOwnRow) {
    At(0, 7)->SetPosition(HomeX(0), kSpawnY);
    std::int32_t direction = kUntouched;
    EXPECT_FALSE(IsAdjacent(At(0, 7), At(0, 0), direction));
    // Rounded toward zero, -36 / 52 would be row 0, and this jewel would wrongly count as the
    // neighbour of the one in row 1.
    EXPECT_FALSE(IsAdjacent(At(0, 7), At(0, 1), direction));
    EXPECT_EQ(direction, kUntouched);
}

TEST_F(JewelGridTest, IsAdjacentUsesTheCellOfAMovedJewelsCorner) {
    std::int32_t direction = kUntouched;
    At(2, 3)->MoveBy(8, 0);  // 8 px right of home is already the next lattice cell
    // Both jewels now fall in one lattice cell, which counts as the same place and not as
    // adjacent. One pixel back, at 7 px, the first is in its own column again.
    EXPECT_FALSE(IsAdjacent(At(2, 3), At(3, 3), direction));
    At(2, 3)->MoveBy(-1, 0);
    EXPECT_TRUE(IsAdjacent(At(2, 3), At(3, 3), direction));
    EXPECT_EQ(direction, 4);
}

}  // namespace
