#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "algorithm/Random.h"
#include "objects/AOSelectionCursor.h"
#include "tests/board/BoardFixture.h"
#include "tests/support/BoardState.h"
#include "tests/support/QuietStdout.h"

namespace {

constexpr int kUpdatesToSettle = 40;  // an exchange with a line ends at 27 and settles at 28
constexpr int kMaxUpdatesToRest = 3000;

// The cell that holds the jewel, or kJewelCount when it is not on the board.
int CellOf(const GameBoard& board, const ActiveObject* jewel) {
    int cell = 0;
    while (cell < kJewelCount && board.objects[cell] != jewel) ++cell;
    return cell;
}

// Between exchanges the cursor is on the cell of the selected jewel, or hidden when nothing is
// selected. Returns what is wrong, or an empty text.
std::string CursorRuleBroken(const GameBoard& board) {
    if (board.swapping) return "";
    const ActiveObject* selected = board.objects[kSelectedSlot];
    const AOSelectionCursor& cursor = *board.cursor;
    if (selected == nullptr) {
        return cursor.IsVisible() ? "cursor shown with nothing selected" : "";
    }
    const int cell = CellOf(board, selected);
    if (cell == kJewelCount) return "the selected jewel is not on the board";
    const int x = HomeX(cell / kBoardRows);
    const int y = HomeY(cell % kBoardRows);
    if (!cursor.IsVisible() || cursor.GetX() != x || cursor.GetY() != y) {
        return "cursor at (" + std::to_string(cursor.GetX()) + "," + std::to_string(cursor.GetY()) +
               ") visible " + std::to_string(cursor.IsVisible()) + ", selected jewel's cell at (" +
               std::to_string(x) + "," + std::to_string(y) + ")";
    }
    return "";
}

class CursorTest : public BoardTest {
protected:
    // Exchanges (2,5) and (3,5) of the chain board and runs on until the line of three 6s in
    // row 5 has been counted and starts to shrink.
    void StartShrinkingRowFive() {
        Arrange(kChainOfTwo);
        Press(CentreX(2), CentreY(5));
        Update();
        Press(CentreX(3), CentreY(5));
        Update(kUpdatesToSettle);
        ASSERT_TRUE(Jewel(0, 5)->dying);
        ASSERT_FALSE(board.busy);
    }

    // Runs updates until the given jewel lands, checking the cursor after each of them.
    void UpdateUntilLanded(const AOJewel* jewel) {
        bool fell = false;
        for (int i = 0; i < kMaxUpdatesToRest && !(fell && !jewel->dropping); ++i) {
            Update();
            fell = fell || jewel->dropping;
            ASSERT_EQ(CursorRuleBroken(board), "") << "after update " << i;
        }
        ASSERT_TRUE(fell);
    }

    void RunUntilStill() {
        for (int i = 0; i < kMaxUpdatesToRest && !BoardIsStill(board); ++i) Update();
        ASSERT_TRUE(BoardIsStill(board));
    }

    void ExpectCursorOn(int column, int row) const {
        EXPECT_TRUE(board.cursor->IsVisible());
        EXPECT_EQ(board.cursor->GetX(), HomeX(column));
        EXPECT_EQ(board.cursor->GetY(), HomeY(row));
    }
};

TEST_F(CursorTest, FollowsASelectedJewelThatFallsARowWhenTheLineBelowItDies) {
    StartShrinkingRowFive();
    AOJewel* above = Jewel(1, 3);
    Press(CentreX(1), CentreY(3));
    Update();
    ExpectCursorOn(1, 3);

    UpdateUntilLanded(above);
    ASSERT_EQ(Jewel(1, 4), above);
    EXPECT_TRUE(above->IsSelected());
    ExpectCursorOn(1, 4);
}

TEST_F(CursorTest, FollowsAShrinkingSelectedJewelBackToTheTopOfItsColumn) {
    StartShrinkingRowFive();
    AOJewel* shrinking = Jewel(1, 5);
    Press(CentreX(1), CentreY(5));
    ASSERT_EQ(board.objects[kSelectedSlot], shrinking);
    Update();
    ExpectCursorOn(1, 5);

    // It comes back with a new kind at the top of its column and stays the selection.
    UpdateUntilLanded(shrinking);
    RunUntilStill();
    ASSERT_EQ(Jewel(1, 0), shrinking);
    EXPECT_EQ(board.objects[kSelectedSlot], shrinking);
    ExpectCursorOn(1, 0);

    // So the jewel beside the cursor is the neighbour it exchanges with.
    EXPECT_EQ(Press(CentreX(2), CentreY(0)),
              "**Attempting swap of jewels at (252,16) and (304,16)!**\n");
}

TEST_F(CursorTest, MarksTheJewelSelectedBySecondOfTwoPressesInOnePass) {
    Arrange(kPlayable);
    Press(CentreX(3), CentreY(4));
    Update();
    ExpectCursorOn(3, 4);

    Press(CentreX(6), CentreY(6));  // not a neighbour: lets (3,4) go
    Press(CentreX(5), CentreY(1));  // selects (5,1)
    Update();
    EXPECT_EQ(board.objects[kSelectedSlot], Jewel(5, 1));
    ExpectCursorOn(5, 1);
}

TEST_F(CursorTest, StaysOnTheSelectedJewelsCellThroughARandomSession) {
    constexpr int kUpdates = 30000;
    constexpr unsigned kSeed = 20261217;
    std::mt19937 player(kSeed);
    SeedRandom(kSeed);
    const auto chance = [&](int percent) {
        return std::uniform_int_distribution<int>(0, 99)(player) < percent;
    };
    const auto pick = [&](const std::vector<int>& cells) {
        return cells[std::uniform_int_distribution<std::size_t>(0, cells.size() - 1)(player)];
    };
    const auto press = [&](int cell) {
        board.OnMouseDown(CentreX(cell / kBoardRows), CentreY(cell % kBoardRows));
    };

    Arrange(kChainOfTwo);
    QuietStdout quiet;
    int pressesOnShrinkingJewels = 0;
    for (int i = 0; i < kUpdates; ++i) {
        // Shrinking jewels, and the jewels above them, which will fall.
        std::vector<int> shrinking;
        std::vector<int> aboveShrinking;
        for (int cell = 0; cell < kJewelCount; ++cell) {
            if (!Jewel(cell / kBoardRows, cell % kBoardRows)->dying) continue;
            shrinking.push_back(cell);
            for (int above = cell - cell % kBoardRows; above < cell; ++above) {
                aboveShrinking.push_back(above);
            }
        }
        const int presses = chance(20) ? 2 : chance(30) ? 1 : 0;
        for (int p = 0; p < presses; ++p) {
            const ActiveObject* selected = board.objects[kSelectedSlot];
            if (!shrinking.empty() && chance(40)) {
                press(pick(shrinking));
                ++pressesOnShrinkingJewels;
            } else if (!aboveShrinking.empty() && chance(40)) {
                press(pick(aboveShrinking));
            } else if (selected != nullptr && chance(60)) {
                const int step[] = {-1, 1, -kBoardRows, kBoardRows};
                const int neighbour = CellOf(board, selected) +
                                      step[std::uniform_int_distribution<int>(0, 3)(player)];
                if (neighbour >= 0 && neighbour < kJewelCount) press(neighbour);
            } else {
                press(std::uniform_int_distribution<int>(0, kJewelCount - 1)(player));
            }
        }
        board.Update();
        const std::string broken = CursorRuleBroken(board);
        ASSERT_EQ(broken, "") << "after update " << i;
    }
    EXPECT_GT(pressesOnShrinkingJewels, 100);
}

}  // namespace
