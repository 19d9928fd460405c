/*
 * Checks the jewel sheet and the selection cursor strip cell by cell, on a grid of 52-pixel
 * squares. Each jewel kind owns two rows of the sheet: the even row holds the selected animation,
 * whose frame 0 is the still image, and the odd row below holds the hover animation. CountVisible
 * answers whether areas are filled or empty, and SameCell answers whether two frames match.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "tests/assets/pictures/PictureTestSupport.h"

namespace {
constexpr int kCell = 52;  // pixels
constexpr int kKinds = 7;
constexpr int kFrames = 15;  // per row of the jewel sheet
constexpr int kCorner = 4;   // pixels of each cell corner that stay empty

bool CornersClear(SDL_Surface* sheet, int left, int top) {
    // The second position is 52 - 4 = 48 pixels in, so the four 4x4 blocks touch the cell's outer
    // edges.
    for (const int x : {left, left + kCell - kCorner}) {
        for (const int y : {top, top + kCell - kCorner}) {
            if (CountVisible(sheet, x, y, kCorner, kCorner) != 0) return false;
        }
    }
    return true;
}

bool SameCell(SDL_Surface* sheet, int ax, int ay, int bx, int by) {
    for (int y = 0; y < kCell; ++y) {
        for (int x = 0; x < kCell; ++x) {
            const Rgba a = PixelAt(sheet, ax + x, ay + y);
            const Rgba b = PixelAt(sheet, bx + x, by + y);
            // All four channels must match, so a colour change under a fully clear pixel also
            // counts as a difference.
            if (a.red != b.red || a.green != b.green || a.blue != b.blue || a.alpha != b.alpha)
                return false;
        }
    }
    return true;
}

class JewelSheetTest : public testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running, so the tests can use the sheet
    // without checking for null.
    void SetUp() override { ASSERT_NE(sheet, nullptr); }
    const Picture sheet = LoadResource("JewelSheet.tga");
};

TEST_F(JewelSheetTest, EveryCellHoldsAJewelWithClearCorners) {
    // Two rows for each of 7 kinds make 14 rows, or 728 pixels; 15 frames across make 780.
    for (int row = 0; row < kKinds * 2; ++row) {
        for (int frame = 0; frame < kFrames; ++frame) {
            const int left = frame * kCell;
            const int top = row * kCell;
            // A cell has 2704 pixels, so a jewel must cover more than about a third of it.
            EXPECT_GT(CountVisible(sheet.get(), left, top, kCell, kCell), 900)
                << "row " << row << " frame " << frame;
            EXPECT_TRUE(CornersClear(sheet.get(), left, top))
                << "row " << row << " frame " << frame;
        }
    }
}

// Hovering starts and ends on the still image, so the jewel never jumps.
TEST_F(JewelSheetTest, HoverBeginsAndEndsOnTheStillImage) {
    for (int kind = 0; kind < kKinds; ++kind) {
        // For kind 2 the still image is at y = 208 and its hover row at y = 260.
        const int still = kind * 2 * kCell;
        const int hover = still + kCell;
        EXPECT_TRUE(SameCell(sheet.get(), 0, still, 0, hover)) << "kind " << kind;
        EXPECT_TRUE(SameCell(sheet.get(), 0, still, (kFrames - 1) * kCell, hover))
            << "kind " << kind;
        // The middle frame, number 7, must differ; otherwise a row of identical still images would
        // pass the two checks above.
        EXPECT_FALSE(SameCell(sheet.get(), 0, still, (kFrames / 2) * kCell, hover))
            << "kind " << kind;
    }
}

TEST_F(JewelSheetTest, SelectedFramesAnimate) {
    for (int kind = 0; kind < kKinds; ++kind) {
        const int row = kind * 2 * kCell;
        // Frame 0 is the reference, so the loop begins at 1. Neighbouring frames are not compared
        // with each other.
        for (int frame = 1; frame < kFrames; ++frame) {
            EXPECT_FALSE(SameCell(sheet.get(), 0, row, frame * kCell, row))
                << "kind " << kind << " frame " << frame;
        }
    }
}

// Two kinds must differ in outline, not only in colour, for players who tell hues apart poorly.
TEST_F(JewelSheetTest, KindsDifferInSilhouette) {
    for (int a = 0; a < kKinds; ++a) {
        // Starting at a + 1 visits each pair once and never sets a kind against itself, giving 21
        // pairs.
        for (int b = a + 1; b < kKinds; ++b) {
            int different = 0;
            int areaA = 0;
            int areaB = 0;
            for (int y = 0; y < kCell; ++y) {
                for (int x = 0; x < kCell; ++x) {
                    // The alpha limit keeps faint pixels, such as soft edges, out of the
                    // silhouette.
                    const bool inA = PixelAt(sheet.get(), x, a * 2 * kCell + y).alpha > 160;
                    const bool inB = PixelAt(sheet.get(), x, b * 2 * kCell + y).alpha > 160;
                    areaA += inA;
                    areaB += inB;
                    // Counts pixels covered by exactly one of the two stones, whichever it is.
                    // With areas of 1600 and 1500 the count times 8 must exceed 1500, so 188
                    // pixels pass and 187 do not.
                    if (inA != inB) ++different;
                }
            }
            // At least an eighth of the smaller stone lies outside the other one.
            EXPECT_GT(different * 8, std::min(areaA, areaB)) << "kinds " << a << " and " << b;
        }
    }
}

TEST(SelectionCursorTest, SixFramesOfBracketsAroundAClearCentre) {
    constexpr int kCursorFrames = 6;
    constexpr int kCentre = 28;  // pixels: the square in the middle where the jewel shows
    const Picture strip = LoadResource("target1.tga");
    ASSERT_NE(strip, nullptr);
    for (int frame = 0; frame < kCursorFrames; ++frame) {
        const int left = frame * kCell;
        EXPECT_GT(CountVisible(strip.get(), left, 0, kCell, kCell), 200) << "frame " << frame;
        // The margin is (52 - 28) / 2 = 12, so the clear square spans pixels 12 to 39 of the cell
        // in both directions.
        EXPECT_EQ(CountVisible(strip.get(), left + (kCell - kCentre) / 2, (kCell - kCentre) / 2,
                               kCentre, kCentre),
                  0)
            << "frame " << frame;
    }
    // Frame 3 lies half the six-frame cycle away from frame 0, and a strip that repeated one image
    // would fail here.
    EXPECT_FALSE(SameCell(strip.get(), 0, 0, 3 * kCell, 0)) << "the brackets pulse";
}
}  // namespace
