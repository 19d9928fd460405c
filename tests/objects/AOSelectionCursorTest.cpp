/*
 * Draws the selection cursor from a synthetic strip and reads the screen back to see which frame
 * landed where. The first two tests need no renderer. The fixture starts one, registers the strip,
 * calls Init and only then shows the cursor, because Init hides it. Each visible Draw adds one to
 * animFrame and then shows frame animFrame / 5, back at frame 0 when the count is 30, so the tests
 * preset animFrame to choose a frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "objects/AOSelectionCursor.h"
#include "tests/objects/SyntheticImages.h"
#include "tests/support/TestSupport.h"

namespace {
constexpr const char* kStrip = "SyntheticCursorStrip";
constexpr int kFrames = 6;
constexpr int kFrameSize = 52;  // pixels

// Remembers every visibility it is given, to show Init hides through the virtual setter.
class VisibilityRecordingCursor : public AOSelectionCursor {
public:
    VisibilityRecordingCursor() : AOSelectionCursor(0, 0, kFrameSize, kFrameSize, kStrip) {}
    void SetVisible(bool value) override {
        calls.push_back(value);
        AOSelectionCursor::SetVisible(value);
    }
    std::vector<bool> calls;
};

class AOSelectionCursorDraw : public testing::Test {
protected:
    void SetUp() override {
        StartHeadlessRenderer();
        RegisterCellSheet(kStrip, kFrames, 1, kFrameSize);
        ClearScreen();
        cursor.Init();
        cursor.SetPosition(252, 120);
        cursor.SetVisible(true);
    }

    // The strip frame shown with its corner at (x, y), or -1 when nothing is there.
    static int FrameAt(int x, int y) {
        const auto shown = CellAt(x, y);
        // A copy that starts anywhere but at a cell's corner also gives -1, so a shifted blit
        // fails just as an absent one does.
        if (!shown.has_value() || !shown->corner || shown->row != 0) return -1;
        return shown->column;
    }

    AOSelectionCursor cursor{0, 0, kFrameSize, kFrameSize, kStrip};
};
}  // namespace

TEST(AOSelectionCursor, InitHidesThroughTheVirtualSetter) {
    VisibilityRecordingCursor cursor;
    cursor.SetVisible(true);
    // Drops the true recorded just above, so that calls holds only what Init adds.
    cursor.calls.clear();
    EXPECT_EQ(cursor.Init(), 0);
    EXPECT_EQ(cursor.calls, std::vector<bool>{false});
    EXPECT_FALSE(cursor.IsVisible());
}

TEST(AOSelectionCursor, IgnoresTheMouse) {
    AOSelectionCursor cursor(0, 0, kFrameSize, kFrameSize, kStrip);
    cursor.SetVisible(true);
    EXPECT_FALSE(cursor.OnMouseDown(10, 10));
    EXPECT_FALSE(cursor.OnMouseUp(10, 10));
    EXPECT_FALSE(cursor.OnMouseMove(10, 10));
    EXPECT_EQ(cursor.Update(), 0);
    EXPECT_EQ(cursor.animFrame, 0);
}

TEST_F(AOSelectionCursorDraw, AHiddenCursorNeitherDrawsNorCounts) {
    cursor.SetVisible(false);
    cursor.animFrame = 13;
    for (int draw = 0; draw < 40; ++draw) EXPECT_EQ(cursor.Draw(), 0);
    EXPECT_EQ(cursor.animFrame, 13);
    EXPECT_EQ(FrameAt(252, 120), -1);

    cursor.SetVisible(true);
    cursor.Draw();
    // Counting resumes at 13, untouched by the 40 hidden draws, and 14 / 5 gives frame 2.
    EXPECT_EQ(cursor.animFrame, 14);
    EXPECT_EQ(FrameAt(252, 120), 2);
}

TEST_F(AOSelectionCursorDraw, EachFrameLastsFiveDrawsCountedBeforeDrawing) {
    // Draw number (from a fresh cursor) -> strip frame shown.
    const std::vector<int> framesOfDraws = {
        0, 0, 0, 0, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 3, 3, 3, 3,
        3, 4, 4, 4, 4, 4, 5, 5, 5, 5, 5, 0, 0, 0, 0, 0, 1,
    };
    // Frame 0 first lasts four draws, since draw 1 already counts as 1; draw 5 reaches 5 and moves
    // on to frame 1.
    for (std::size_t draw = 0; draw < framesOfDraws.size(); ++draw) {
        SCOPED_TRACE("draw " + std::to_string(draw + 1));
        // Without this, the picture of the previous draw would hide a Draw that did nothing.
        ClearScreen();
        cursor.Draw();
        EXPECT_EQ(FrameAt(252, 120), framesOfDraws[draw]);
        EXPECT_FALSE(CellAt(252 + kFrameSize, 120).has_value());
    }
}

TEST_F(AOSelectionCursorDraw, TheSecondCopyShowsTheSameFrame) {
    cursor.secondX = 304;
    cursor.secondY = 120;
    cursor.animFrame = 8;

    cursor.Draw();
    EXPECT_EQ(FrameAt(252, 120), 1);
    EXPECT_EQ(FrameAt(304, 120), -1) << "a second copy without showSecond";

    cursor.showSecond = true;
    cursor.secondX = 356;
    cursor.secondY = 172;
    // The first draw left animFrame at 9, so this one reaches 10, and both copies show 10 / 5 =
    // frame 2.
    cursor.Draw();
    EXPECT_EQ(FrameAt(252, 120), 2);
    EXPECT_EQ(FrameAt(356, 172), 2);
    const auto farCorner = CellAt(356 + kFrameSize - 1, 172 + kFrameSize - 1);
    ASSERT_TRUE(farCorner.has_value());
    EXPECT_EQ(farCorner->column, 2);
}
