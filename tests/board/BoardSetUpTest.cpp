/*
 * Checks what Init leaves behind before any update runs: jewels hung above their cells, buttons in
 * fixed slots, and the order of the log. The fixture tests read the board that SetUp has already
 * initialised, while the log test builds its own so that it can capture Init's output. The tint
 * test needs no board and drives the global tint state directly.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "objects/AOButton.h"
#include "objects/AOSelectionCursor.h"
#include "render/SDLRenderer.h"
#include "tests/board/BoardFixture.h"

namespace {

TEST_F(BoardTest, InitDealsSixtyFourJewelsAboveTheirCells) {
    std::set<ActiveObject*> jewels;
    for (int column = 0; column < kBoardColumns; ++column) {
        for (int row = 0; row < kBoardRows; ++row) {
            AOJewel* jewel = Jewel(column, row);
            // A set keeps one entry per pointer, so a jewel placed in two cells would bring the
            // size below 64.
            jewels.insert(jewel);
            EXPECT_STREQ(jewel->GetTypeName(), "AOJewel");
            EXPECT_EQ(jewel->GetX(), HomeX(column));
            EXPECT_EQ(jewel->dropTargetY, HomeY(row));
            EXPECT_LT(jewel->GetY(), HomeY(0)) << column << "," << row;
            EXPECT_TRUE(jewel->dropping);
        }
    }
    EXPECT_EQ(jewels.size(), 64u);
    EXPECT_EQ(board.objects[kSelectedSlot], nullptr);
    EXPECT_FALSE(board.cursor->IsVisible());
    EXPECT_EQ(board.backgroundCopy, board.backgroundSurface);
    // Slots run down each column in turn: column 3, row 5 is 3 * 8 + 5 = 29, at x = 200 + 3 * 52 =
    // 356, landing at y = 16 + 5 * 52 = 276.
    EXPECT_EQ(board.objects[29], Jewel(3, 5));
    EXPECT_EQ(board.objects[29]->GetX(), 356);
    EXPECT_EQ(static_cast<AOJewel*>(board.objects[29])->dropTargetY, 276);
}

TEST_F(BoardTest, InitMakesTheSixButtonsInPanelOrder) {
    struct Expected {
        int x, y, width, height, id;
    };
    // Listed in slot order, which is not id order: the fifth slot holds id 5 and the sixth id 4.
    const Expected buttons[kButtonCount] = {{20, 144, 156, 41, 0}, {20, 188, 78, 31, 1},
                                            {96, 188, 78, 31, 2},  {20, 244, 156, 41, 3},
                                            {65, 305, 52, 72, 5},  {20, 404, 156, 40, 4}};
    for (int i = 0; i < kButtonCount; ++i) {
        const auto* button = dynamic_cast<AOButton*>(board.objects[kFirstButtonSlot + i]);
        ASSERT_NE(button, nullptr);
        const Bounds bounds = button->GetBounds();
        const Expected& e = buttons[i];
        EXPECT_EQ(bounds.left, e.x);
        EXPECT_EQ(bounds.top, e.y);
        EXPECT_EQ(bounds.right, e.x + e.width);
        EXPECT_EQ(bounds.bottom, e.y + e.height);
        EXPECT_EQ(button->buttonId, e.id);
    }
}

TEST(BoardInitLogTest, DealThenTheEightButtonImages) {
    StartHeadlessRenderer();
    GameBoard board;
    const std::vector<std::string> lines = LogLines(CaptureLog([&] { board.Init(); }));
    ASSERT_GT(lines.size(), 11u);
    EXPECT_EQ(lines[0], "GameBoard::Init()");
    EXPECT_EQ(lines[1], "AlgorithmHelper::GenerateNewBoard");
    // Only the tail is compared, so the lines between the deal and the images are not pinned down;
    // the size check above keeps end() - 8 in range.
    const std::vector<std::string> images(lines.end() - 8, lines.end());
    EXPECT_EQ(images, (std::vector<std::string>{
                          "SDLRenderer::AddImage(Hint-Hover)",
                          "SDLRenderer::AddImage(NewGame-Pushed)",
                          "SDLRenderer::AddImage(Normal-Pushed)",
                          "SDLRenderer::AddImage(Timed-Pushed)",
                          "SDLRenderer::AddImage(Options-Pushed)",
                          "SDLRenderer::AddImage(Quit-Pushed)",
                          "SDLRenderer::AddImage(Normal-Selected)",
                          "SDLRenderer::AddImage(Timed-Selected)",
                      }));
}

TEST(TintCycleTest, StepsThroughTheSixTintsAndStartsAgain) {
    tintCycleIndex = 0;
    // Seven calls for six tints: the last has 6 % 6 = 0 and must give the first tint again.
    for (int call = 0; call < 7; ++call) {
        NextTint();
        const TintTriple& expected = TintTable[call % 6];
        EXPECT_EQ(tintFactors.red, expected.red) << call;
        EXPECT_EQ(tintFactors.green, expected.green) << call;
        EXPECT_EQ(tintFactors.blue, expected.blue) << call;
    }
    EXPECT_EQ(TintTable[0].red, 0.42f);
    EXPECT_EQ(TintTable[5].green, 0.7f);
}

}  // namespace
