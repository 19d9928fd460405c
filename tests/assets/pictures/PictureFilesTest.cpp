/*
 * Loads the game's picture files through LoadResource and checks what drawing needs from them. A
 * table-driven test covers size and transparency for each entry in kFiles, while separate tests
 * sample pixels of the tile sheet and the window icon. A picture that fails to load comes back
 * null, so each test asserts on that before it touches the surface.
 */
#include <gtest/gtest.h>

#include "tests/assets/pictures/PictureTestSupport.h"

namespace {
struct PictureFile {
    const char* name;
    int width;
    int height;
    bool alpha;  // the game relies on the file's own transparency
};

// Every picture the game loads, with the size its drawing code assumes.
constexpr PictureFile kFiles[] = {
    {"titlescreen6.jpg", 640, 480, false},
    {"alphaback1.tga", 640, 480, true},
    {"checkertextures2.tga", 520, 52, false},
    {"target1.tga", 312, 52, true},
    {"JewelSheet.tga", 780, 728, true},
    {"dialogbox360-200.tga", 360, 200, true},
    {"over1-hint1.png", 52, 72, true},
    {"over2-newgame-pushed1.png", 156, 41, true},
    {"over3-normal-pushed1.png", 78, 31, true},
    {"over4-timetrial-pushed1.png", 78, 31, true},
    {"over5-options-pushed1.png", 156, 41, true},
    {"over6-quit-pushed1.png", 156, 40, true},
    {"over7-normal-selected1.png", 78, 31, true},
    {"over8-timetrial-selected1.png", 78, 31, true},
    {"cursor1.tga", 64, 64, true},
    {"pointer2.tga", 64, 64, true},
    {"Sparkwynd1.bmp", 32, 32, false},
};

// GoogleTest finds this overload by argument lookup and prints the file name for a parameter
// instead of its raw bytes.
void PrintTo(const PictureFile& file, std::ostream* out) {
    *out << file.name;
}

class PictureFileTest : public testing::TestWithParam<PictureFile> {};

TEST_P(PictureFileTest, LoadsWithItsSizeAndTransparency) {
    const PictureFile& file = GetParam();
    const Picture picture = LoadResource(file.name);
    ASSERT_NE(picture, nullptr) << file.name;
    EXPECT_EQ(picture->w, file.width);
    EXPECT_EQ(picture->h, file.height);
    // A non-zero alpha mask means the pixel format has an alpha channel. The flag checked below is
    // separate: without it SDL 1.2 ignores that channel when blitting.
    EXPECT_EQ(picture->format->Amask != 0, file.alpha);
    if (file.alpha) {
        EXPECT_TRUE(picture->flags & SDL_SRCALPHA) << "blits must blend";
    }
}

INSTANTIATE_TEST_SUITE_P(Resources, PictureFileTest, testing::ValuesIn(kFiles),
                         [](const testing::TestParamInfo<PictureFile>& info) {
                             // Test names may hold only letters, digits and underscores, so
                             // "dialogbox360-200.tga" becomes "dialogbox360_200_tga".
                             std::string name = info.param.name;
                             for (char& c : name) {
                                 if (!isalnum(static_cast<unsigned char>(c))) c = '_';
                             }
                             return name;
                         });

TEST(TileSheetTest, IsOpaqueLightAndEachPairHasTwoDistinctTiles) {
    constexpr int kTile = 52;
    const Picture sheet = LoadResource("checkertextures2.tga");
    ASSERT_NE(sheet, nullptr);
    for (int pair = 0; pair < 5; ++pair) {
        // Five pairs of two 52-pixel tiles fill the 520-pixel width. Pair 3 has its first tile at
        // x = 312 and its second at 364.
        const double first = MeanLuminance(sheet.get(), pair * 2 * kTile, 0, kTile, kTile);
        const double second = MeanLuminance(sheet.get(), pair * 2 * kTile + kTile, 0, kTile, kTile);
        // Light, so the tint decides the colour; apart, so the checkerboard shows.
        EXPECT_GT(first, 180.0) << "pair " << pair;
        EXPECT_GT(second, 160.0) << "pair " << pair;
        // The difference is signed, so the first tile of a pair must be the lighter one: 190 and
        // 170 pass, 170 and 190 do not.
        EXPECT_GT(first - second, 15.0) << "pair " << pair;
    }
}

TEST(TileSheetTest, TilesCarryATexture) {
    constexpr int kTile = 52;
    const Picture sheet = LoadResource("checkertextures2.tga");
    ASSERT_NE(sheet, nullptr);
    for (int tile = 0; tile < 10; ++tile) {
        // The extremes start reversed, so the first pixel read sets both.
        int darkest = 255;
        int lightest = 0;
        // Inside the bevelled edge, the texture alone varies the tile.
        for (int y = 4; y < kTile - 4; ++y) {
            for (int x = 4; x < kTile - 4; ++x) {
                // Green has the largest weight in Luminance, so it serves here as a cheap measure
                // of brightness.
                const int level = PixelAt(sheet.get(), tile * kTile + x, y).green;
                darkest = std::min(darkest, level);
                lightest = std::max(lightest, level);
            }
        }
        EXPECT_GT(lightest - darkest, 8) << "tile " << tile;
    }
}

TEST(WindowIconTest, ShowsAJewelOnAnOpaqueGround) {
    const Picture icon = LoadResource("Sparkwynd1.bmp");
    ASSERT_NE(icon, nullptr);
    const Rgba centre = PixelAt(icon.get(), 16, 18);
    // The margin over blue rules out grey or white: a highlight with red and blue both at 255
    // would fail.
    EXPECT_GT(centre.red, centre.blue + 60) << "a ruby in the middle";
    EXPECT_LT(Luminance(PixelAt(icon.get(), 0, 0)), 60.0) << "a dark ground in the corners";
}
}  // namespace
