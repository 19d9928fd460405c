/*
 * Checks the window image pixel by pixel against the button boxes of PanelLayout.h: where it must
 * be clear, where solid, and where captions, glow and button overlays must show. The fixture loads
 * the picture afresh for each test, and InBoard and InHintGlass sort its pixels into the regions
 * the alpha tests scan or skip. The overlay tests work in two coordinate systems, the overlay's
 * own and the window's, joined by adding or subtracting the button's corner.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "tests/assets/pictures/PictureTestSupport.h"
#include "tools/pictures/PanelLayout.h"

namespace {
// The board the game draws under the window image: eight cells of 52 pixels from (200, 16).
constexpr int kBoardLeft = 200;
constexpr int kBoardTop = 16;
// 8 * 52 = 416, so the board covers columns 200 to 615 and rows 16 to 431; the end values 616 and
// 432 are already outside.
constexpr int kBoardSize = 416;

bool InBoard(int x, int y) {
    return x >= kBoardLeft && x < kBoardLeft + kBoardSize && y >= kBoardTop &&
           y < kBoardTop + kBoardSize;
}

// The hint crystal is glass by design, so the glow drawn beneath it shines through.
bool InHintGlass(int x, int y) {
    // The crystal's centre is given relative to the button's corner. Adding 0.5 measures from the
    // middle of the pixel, not its top left corner.
    const double dx = x + 0.5 - (kHintButton.x + kHintCrystalCentreX);
    const double dy = y + 0.5 - (kHintButton.y + kHintCrystalCentreY);
    return std::hypot(dx, dy) < kHintCrystalRadius;
}

class WindowImageTest : public testing::Test {
protected:
    // A fatal failure here makes GoogleTest skip the test body, so the tests can dereference
    // window without checking it again.
    void SetUp() override { ASSERT_NE(window, nullptr); }
    const Picture window = LoadResource("alphaback1.tga");
};

TEST_F(WindowImageTest, EveryBoardPixelIsFullyTransparent) {
    // Counting gives one failure with a total instead of up to 173,056 separate messages.
    int covered = 0;
    for (int y = kBoardTop; y < kBoardTop + kBoardSize; ++y) {
        for (int x = kBoardLeft; x < kBoardLeft + kBoardSize; ++x) {
            if (PixelAt(window.get(), x, y).alpha != 0) ++covered;
        }
    }
    EXPECT_EQ(covered, 0);
}

TEST_F(WindowImageTest, EverythingElseIsOpaqueButTheHintGlass) {
    int seeThrough = 0;
    for (int y = 0; y < window->h; ++y) {
        for (int x = 0; x < window->w; ++x) {
            if (InBoard(x, y) || InHintGlass(x, y)) continue;
            // Even an alpha of 254 counts as see-through.
            if (PixelAt(window.get(), x, y).alpha != 255) ++seeThrough;
        }
    }
    EXPECT_EQ(seeThrough, 0);
}

// The buttons draw nothing in their plain state, so the window image shows their captions.
TEST_F(WindowImageTest, EachButtonShowsALightCaption) {
    for (const Box& button :
         {kNewGameButton, kNormalButton, kTimedButton, kOptionsButton, kHintButton, kQuitButton}) {
        int light = 0;
        for (int y = button.y; y < button.y + button.height; ++y) {
            for (int x = button.x; x < button.x + button.width; ++x) {
                // Only colour is judged here; the alpha of these pixels is left to the opacity
                // test.
                if (Luminance(PixelAt(window.get(), x, y)) > 170.0) ++light;
            }
        }
        EXPECT_GT(light, 40) << "button at " << button.x << ", " << button.y;
    }
}

// The game draws the hint's hover image first and the window image over it.
TEST_F(WindowImageTest, HintGlowShinesThroughTheWindowImage) {
    const Picture glow = LoadResource("over1-hint1.png");
    ASSERT_NE(glow, nullptr);
    double dormant = 0.0;
    double lit = 0.0;
    int samples = 0;
    for (int y = kHintButton.y; y < kHintButton.y + 52; ++y) {
        for (int x = kHintButton.x; x < kHintButton.x + kHintButton.width; ++x) {
            if (!InHintGlass(x, y)) continue;
            const Rgba over = PixelAt(window.get(), x, y);
            // The glow picture has its origin at the button's corner, so window coordinates are
            // shifted back by it.
            const Rgba under = PixelAt(glow.get(), x - kHintButton.x, y - kHintButton.y);
            const double cover = over.alpha / 255.0;
            dormant += Luminance(over) * cover;  // over a black screen
            // The window's own share is in both sums and cancels, leaving the glow that gets
            // through: at alpha 102 the cover is 0.4, so a glow of luminance 150 adds 90.
            lit += Luminance(over) * cover + Luminance(under) * (1.0 - cover);
            ++samples;
        }
    }
    // This must stop the test when too few pixels were sampled, since the next line divides by the
    // count.
    ASSERT_GT(samples, 500);
    EXPECT_GT((lit - dormant) / samples, 60.0);
}

struct OverlayFile {
    const char* name;
    Box box;
    bool roundedOnLeft;  // the timed button's left corners meet the normal button square
};

constexpr OverlayFile kOverlays[] = {
    {"over1-hint1.png", kHintButton, true},
    {"over2-newgame-pushed1.png", kNewGameButton, true},
    {"over3-normal-pushed1.png", kNormalButton, true},
    {"over4-timetrial-pushed1.png", kTimedButton, false},
    {"over5-options-pushed1.png", kOptionsButton, true},
    {"over6-quit-pushed1.png", kQuitButton, true},
    {"over7-normal-selected1.png", kNormalButton, true},
    {"over8-timetrial-selected1.png", kTimedButton, false},
};

TEST_F(WindowImageTest, OverlaysMatchThePanelAtTheirCornersAndChangeTheButton) {
    for (const OverlayFile& file : kOverlays) {
        const Picture overlay = LoadResource(file.name);
        ASSERT_NE(overlay, nullptr) << file.name;
        // Outside a rounded corner the overlay is the panel itself.
        const int cornerX = file.roundedOnLeft ? 0 : file.box.width - 1;
        // Only the top corner is sampled, on the side where the button is rounded.
        const Rgba corner = PixelAt(overlay.get(), cornerX, 0);
        const Rgba panel = PixelAt(window.get(), file.box.x + cornerX, file.box.y);
        EXPECT_EQ(corner.alpha, 255) << file.name;
        EXPECT_NEAR(corner.red, panel.red, 1) << file.name;
        EXPECT_NEAR(corner.green, panel.green, 1) << file.name;
        EXPECT_NEAR(corner.blue, panel.blue, 1) << file.name;
        double change = 0.0;
        for (int y = 0; y < file.box.height; ++y) {
            for (int x = 0; x < file.box.width; ++x) {
                // Absolute differences keep lighter and darker pixels from cancelling: +10 and -10
                // average to 10, not 0.
                change +=
                    std::abs(Luminance(PixelAt(overlay.get(), x, y)) -
                             Luminance(PixelAt(window.get(), file.box.x + x, file.box.y + y)));
            }
        }
        EXPECT_GT(change / (file.box.width * file.box.height), 4.0) << file.name;
    }
}
}  // namespace
