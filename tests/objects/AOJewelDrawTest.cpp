/*
 * Draws jewels from a synthetic sprite sheet and reads the screen back to learn which cell of the
 * sheet was shown. CellAt identifies the cell behind a screen pixel, and ExpectShownCell uses it
 * to check both the choice of frame and the size of the copied square. The jewel's kind and state
 * pick the row, its animation count picks the column, and Draw itself advances that count, so the
 * number of draws matters.
 */
#include <gtest/gtest.h>

#include <string>

#include "algorithm/AlgorithmHelper.h"
#include "objects/AOJewel.h"
#include "tests/objects/SyntheticImages.h"
#include "tests/support/TestSupport.h"

namespace {
constexpr const char* kSheet = "SyntheticJewelSheet";
constexpr int kSheetColumns = 15;  // animation frames per row
constexpr int kSheetRows = 14;     // two rows for each of the seven kinds
constexpr std::int32_t kJewelX = 356;
constexpr std::int32_t kJewelY = 276;

class AOJewelDraw : public testing::Test {
protected:
    void SetUp() override {
        StartHeadlessRenderer();
        RegisterCellSheet(kSheet, kSheetColumns, kSheetRows, kCellSize);
        ClearScreen();
        // Init leaves jewelType as it is, so tests that check a sheet row set the kind themselves.
        jewel.Init();
    }

    // Checks that the size x size square at the jewel's corner shows exactly the cell
    // (column, row) of the sheet, starting at that cell's own corner, and nothing beyond it.
    void ExpectShownCell(int column, int row, int size) const {
        const auto corner = CellAt(kJewelX, kJewelY);
        // A failed ASSERT leaves only this helper; the calling test goes on with its next
        // statement.
        ASSERT_TRUE(corner.has_value()) << "nothing drawn";
        EXPECT_EQ(corner->column, column);
        EXPECT_EQ(corner->row, row);
        EXPECT_TRUE(corner->corner) << "the copy does not start at the cell's corner";
        const auto far = CellAt(kJewelX + size - 1, kJewelY + size - 1);
        ASSERT_TRUE(far.has_value());
        EXPECT_EQ(far->column, column);
        EXPECT_EQ(far->row, row);
        // One pixel past the square, to the right and below, must be empty, which catches a copy
        // that is too large.
        EXPECT_FALSE(CellAt(kJewelX + size, kJewelY).has_value());
        EXPECT_FALSE(CellAt(kJewelX, kJewelY + size).has_value());
    }

    AOJewel jewel{kJewelX, kJewelY, kCellSize, kCellSize, kSheet};
};
}  // namespace

TEST_F(AOJewelDraw, ChoosesTheFrameByState) {
    struct Case {
        const char* name;
        bool selected;
        bool hovering;
        std::uint16_t animFrame;
        std::int16_t jewelType;
        int column;
        int row;
        std::uint16_t animFrameAfter;
    };
    // A still or selected jewel uses row 2 * kind, a hovering one the row after it. The column is
    // half the count, rounded down: selected at 7 shows column 3. The count runs from 0 to 29 and
    // wraps, and a still jewel shows column 0 without counting.
    const Case cases[] = {
        {"still", false, false, 7, 3, 0, 6, 7},
        {"still kind 6", false, false, 0, 6, 0, 12, 0},
        {"selected", true, false, 7, 3, 3, 6, 8},
        {"selected, last tick", true, false, 29, 6, 14, 12, 0},
        {"hovering, first tick", false, true, 1, 2, 0, 5, 2},
        {"hovering, late tick", false, true, 28, 0, 14, 1, 29},
        {"selected wins over hovering", true, true, 10, 1, 5, 2, 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearScreen();
        jewel.SetSelected(c.selected);
        jewel.hovering = c.hovering;
        jewel.animFrame = c.animFrame;
        jewel.jewelType = c.jewelType;
        EXPECT_EQ(jewel.Draw(), 0);
        ExpectShownCell(c.column, c.row, kCellSize);
        EXPECT_EQ(jewel.animFrame, c.animFrameAfter);
    }
}

TEST_F(AOJewelDraw, AHoverShowsColumnZeroOnceThenEachFrameTwice) {
    jewel.jewelType = 4;
    jewel.OnMouseMove(kJewelX + 10, kJewelY + 10);
    // The hover starts at count 1, so column 0 appears once and columns 1 to 14 twice: 1 + 28 = 29
    // draws until the count wraps to 0.
    for (int draw = 0; draw < 29; ++draw) {
        SCOPED_TRACE("draw " + std::to_string(draw + 1));
        ClearScreen();
        jewel.Draw();
        ExpectShownCell(draw == 0 ? 0 : (draw + 1) / 2, 9, kCellSize);
    }
    EXPECT_EQ(jewel.animFrame, 0);
}

TEST_F(AOJewelDraw, AShrinkingJewelShowsTheTopLeftOfItsSprite) {
    jewel.jewelType = 5;
    jewel.dying = true;
    // Each update takes 2 pixels off, so 52 - 21 * 2 leaves 10.
    for (int update = 0; update < 21; ++update) jewel.Update();
    ASSERT_EQ(jewel.GetWidth(), 10);
    jewel.Draw();
    ExpectShownCell(0, 10, 10);
}

TEST_F(AOJewelDraw, DrawsAtItsPositionAboveTheBoardToo) {
    jewel.jewelType = 1;
    // The jewel covers y -36 to 15, so only its last 16 pixel rows are on the screen and y 16 is
    // already empty.
    jewel.SetPosition(kJewelX, -36);
    jewel.Draw();
    const auto shown = CellAt(kJewelX + 5, 15);
    ASSERT_TRUE(shown.has_value());
    EXPECT_EQ(shown->column, 0);
    EXPECT_EQ(shown->row, 2);
    EXPECT_FALSE(CellAt(kJewelX + 5, 16).has_value());
}

TEST_F(AOJewelDraw, AnUnknownImageDrawsNothingButTheCountStillRuns) {
    AOJewel unknown(kJewelX, kJewelY, kCellSize, kCellSize, "NoSuchSheet");
    unknown.Init();
    unknown.SetSelected(true);
    unknown.animFrame = 4;
    unknown.Draw();
    EXPECT_FALSE(CellAt(kJewelX, kJewelY).has_value());
    EXPECT_FALSE(CellAt(kJewelX + 30, kJewelY + 30).has_value());
    EXPECT_EQ(unknown.animFrame, 5);
}
