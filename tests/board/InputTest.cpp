/*
 * Sends presses and pointer moves to the board and checks how they change the selection, the
 * exchange request, the pause and the buttons. The fixture arranges the board, Press returns the
 * text that the press logged, and the tests compare that text with the board's slots and flags
 * afterwards. A selection is held twice, in the board's selected slot and in the jewel's own flag,
 * so the table test checks that both agree.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "objects/AOButton.h"
#include "tests/board/BoardFixture.h"

namespace {

constexpr int kNone = -1;

// One row of the selection table: the board's state, where the press lands, what follows.
struct SelectionCase {
    const char* what;
    int selectedColumn, selectedRow;  // kNone: nothing selected
    bool busy, swapping, paused;
    int x, y;
    int expectSelectedColumn, expectSelectedRow;  // kNone: nothing selected afterwards
    bool expectSwapping;
    bool expectPaused;
    const char* expectLog;
};

// The middle of a 52-pixel cell, well away from its edge lines: column 3 starts at 200 + 3 * 52 =
// 356, so X(3) is 382.
constexpr int X(int column) {
    return HomeX(column) + 26;
}
constexpr int Y(int row) {
    return HomeY(row) + 26;
}

// The edge lines at x 200 and y 16 count as outside the board. A second press on a jewel that is
// not a direct neighbour clears the selection instead of moving it.
const SelectionCase kSelectionTable[] = {
    {"nothing selected, press a jewel", kNone, kNone, false, false, false, X(3), Y(4), 3, 4, false,
     false, "SDLAudio::PlaySound(Select)\n"},
    {"press on the board's left edge line", kNone, kNone, false, false, false, 200, Y(0), kNone,
     kNone, false, false, ""},
    {"press on the board's top edge line", kNone, kNone, false, false, false, X(0), 16, kNone,
     kNone, false, false, ""},
    {"press the selected jewel again", 3, 4, false, false, false, X(3), Y(4), kNone, kNone, false,
     false, ""},
    {"press the right neighbour", 0, 0, false, false, false, X(1), Y(0), 0, 0, true, false,
     "**Attempting swap of jewels at (200,16) and (252,16)!**\n"},
    {"press a jewel two cells away", 0, 0, false, false, false, X(2), Y(0), kNone, kNone, false,
     false, ""},
    {"press a diagonal neighbour", 3, 3, false, false, false, X(4), Y(4), kNone, kNone, false,
     false, ""},
    {"press while jewels drop", kNone, kNone, true, false, false, X(3), Y(4), kNone, kNone, false,
     false, ""},
    {"press while paused resumes only", 3, 4, false, false, true, X(6), Y(6), 3, 4, false, false,
     ""},
    {"press beside the board while paused", kNone, kNone, false, false, true, 150, 100, kNone,
     kNone, false, true, ""},
};

class SelectionTable : public BoardTest, public testing::WithParamInterface<SelectionCase> {};

TEST_P(SelectionTable, PressFollowsTheTable) {
    const SelectionCase c = GetParam();
    Arrange(kPlayable);
    if (c.selectedColumn != kNone) {
        // Flag and slot are set together by hand, so the log compared below holds only what the
        // tested press writes.
        AOJewel* selected = Jewel(c.selectedColumn, c.selectedRow);
        selected->SetSelected(true);
        board.objects[kSelectedSlot] = selected;
    }
    board.busy = c.busy;
    board.paused = c.paused;

    EXPECT_EQ(Press(c.x, c.y), c.expectLog);

    ActiveObject* const expected = c.expectSelectedColumn == kNone
                                       ? nullptr
                                       : Jewel(c.expectSelectedColumn, c.expectSelectedRow);
    EXPECT_EQ(board.objects[kSelectedSlot], expected);
    // Only the jewel in the slot may carry the flag. With nothing selected, expected is null and
    // all jewels must report false.
    for (int i = 0; i < kJewelCount; ++i) {
        EXPECT_EQ(board.objects[i]->IsSelected(), board.objects[i] == expected) << "jewel " << i;
    }
    EXPECT_EQ(board.swapping, c.expectSwapping);
    EXPECT_EQ(board.paused, c.expectPaused);
}

INSTANTIATE_TEST_SUITE_P(Presses, SelectionTable, testing::ValuesIn(kSelectionTable),
                         [](const testing::TestParamInfo<SelectionCase>& info) {
                             std::string name = info.param.what;
                             // GoogleTest refuses blanks and punctuation in parameter names, so
                             // "board's left" becomes "board_s_left".
                             for (char& ch : name) ch = std::isalnum(ch) ? ch : '_';
                             return name;
                         });

TEST_F(BoardTest, AnExchangeRequestRecordsTheTargetAndDirection) {
    Arrange(kPlayable);
    Press(X(3), Y(3));
    // Row 2 lies directly above row 3, and 1 is the direction recorded for that.
    Press(X(3), Y(2));
    EXPECT_EQ(board.objects[kSwapTargetSlot], Jewel(3, 2));
    EXPECT_EQ(board.swapDirection, 1);
}

TEST_F(BoardTest, APressOnTheSelectionsEdgeLineLeavesItSelectedAfterTheNextUpdate) {
    Arrange(kPlayable);
    Press(X(2), Y(2));
    Press(HomeX(2), Y(2));  // its left edge line: the jewel's own hit test misses
    EXPECT_EQ(board.objects[kSelectedSlot], nullptr);
    // The press emptied the slot, but the update puts the same jewel back into it.
    Update();
    EXPECT_EQ(board.objects[kSelectedSlot], Jewel(2, 2));
}

TEST_F(BoardTest, PressesWhileSwappingReachNoButton) {
    Arrange(kPlayable);
    board.swapping = true;
    // The same press is made twice, so only the swapping flag can explain the two different logs.
    EXPECT_EQ(Press(100, 420), "");  // inside the quit button
    board.swapping = false;
    EXPECT_EQ(Press(100, 420), "Quit Dialog! Todo!\n");
}

TEST_F(BoardTest, WhilePausedAButtonStillHearsItsClick) {
    Arrange(kPlayable);
    board.paused = true;
    EXPECT_EQ(Press(91, 341), "Show Hint now! TODO!\n");
    // Unlike a press on the board, a press on a button does not end the pause.
    EXPECT_TRUE(board.paused);
}

TEST_F(BoardTest, PointerMovesHoverJewelsAndRaiseTheButtonFlag) {
    Arrange(kPlayable);
    board.OnMouseMove(X(5), Y(5));
    EXPECT_TRUE(Jewel(5, 5)->hovering);
    EXPECT_FALSE(pointerOverButton);
    board.OnMouseMove(91, 341);
    EXPECT_TRUE(pointerOverButton);
    // A button only raises the flag, so it is the board that must lower it when the pointer moves
    // off.
    board.OnMouseMove(150, 100);
    EXPECT_FALSE(pointerOverButton);

    board.paused = true;
    board.OnMouseMove(X(1), Y(1));
    EXPECT_FALSE(Jewel(1, 1)->hovering);
}

}  // namespace
