/*
 * Tests the renderer's basic drawing calls by comparing raw 32-bit pixel values. The fixture fills
 * the screen with a paper colour before each test, so any stray write shows up when pixels are
 * counted. Row filling is checked at the screen edges, while tinting and tiling work on small
 * surfaces that the tests create and free. Everything rests on the 640 x 480, 32-bit screen that
 * the first test confirms.
 */
#include <gtest/gtest.h>

#include "render/SDLRenderer.h"
#include "tests/support/TestSupport.h"

namespace {

Uint32 PixelAt(SDL_Surface* surface, int x, int y) {
    // The pitch is in bytes, so dividing by 4 gives the row length in pixels, padding included.
    // Only 32-bit surfaces can be read this way.
    return static_cast<Uint32*>(surface->pixels)[y * (surface->pitch / 4) + x];
}

SDL_Surface* SolidSurface(int size, Uint32 value) {
    // Zero masks let SDL choose its default layout without alpha. The value is written as it
    // stands, and the caller frees the surface.
    SDL_Surface* surface = SDL_CreateRGBSurface(SDL_SWSURFACE, size, size, 32, 0, 0, 0, 0);
    SDL_FillRect(surface, nullptr, value);
    return surface;
}

class DrawingPrimitivesTest : public testing::Test {
protected:
    void SetUp() override {
        StartHeadlessRenderer();
        screen = renderer.screen;
        SDL_FillRect(screen, nullptr, kPaper);
    }

    // Counts the screen pixels that hold value, row by row.
    int CountPixels(Uint32 value) const {
        int count = 0;
        for (int y = 0; y < screen->h; ++y)
            for (int x = 0; x < screen->w; ++x) count += PixelAt(screen, x, y) == value;
        return count;
    }

    static constexpr Uint32 kPaper = 0x00123456;
    // The top byte is part of every comparison, so the renderer must store the given value whole.
    static constexpr Uint32 kInk = 0xFF00FF00;
    SDLRenderer& renderer = SDLRenderer::Instance();
    SDL_Surface* screen = nullptr;
};

TEST_F(DrawingPrimitivesTest, ScreenIsThe32BitLayoutTheColoursAssume) {
    ASSERT_EQ(screen->w, 640);
    ASSERT_EQ(screen->h, 480);
    EXPECT_EQ(screen->format->BitsPerPixel, 32);
    EXPECT_EQ(screen->format->Rmask, 0x00FF0000u);
    EXPECT_EQ(screen->format->Gmask, 0x0000FF00u);
    EXPECT_EQ(screen->format->Bmask, 0x000000FFu);
}

TEST_F(DrawingPrimitivesTest, FillRowsWritesExactlyTheUnderline) {
    renderer.FillRows(1, 409, 215, 206, kInk);
    // The total rules out stray pixels elsewhere, and the four reads below fix the ends: columns
    // 215 to 215 + 206 - 1 = 420.
    EXPECT_EQ(CountPixels(kInk), 206);
    EXPECT_EQ(PixelAt(screen, 215, 409), kInk);
    EXPECT_EQ(PixelAt(screen, 420, 409), kInk);
    EXPECT_EQ(PixelAt(screen, 214, 409), kPaper);
    EXPECT_EQ(PixelAt(screen, 421, 409), kPaper);
}

struct FillCase {
    const char* name;
    // In the order of FillRows' own arguments: number of rows, first row, first column, width.
    Uint16 count, y, x, width;
    int expectedPixels;
};

class FillRowsClipping : public DrawingPrimitivesTest,
                         public testing::WithParamInterface<FillCase> {};

TEST_P(FillRowsClipping, StaysOnScreen) {
    const FillCase c = GetParam();
    renderer.FillRows(c.count, c.y, c.x, c.width, kInk);
    // From x = 600 only 640 - 600 = 40 of 100 pixels fit; a run that wrapped onto the next row
    // would still count 100. From row 478 only rows 478 and 479 exist, giving 2 * 10 = 20.
    EXPECT_EQ(CountPixels(kInk), c.expectedPixels);
}

INSTANTIATE_TEST_SUITE_P(Edges, FillRowsClipping,
                         testing::Values(FillCase{"CutAtTheRightEdge", 1, 0, 600, 100, 40},
                                         FillCase{"StartsBeyondIt", 1, 0, 640, 10, 0},
                                         FillCase{"RowsFrom480Skipped", 5, 478, 0, 10, 20},
                                         FillCase{"WhollyBelow", 3, 480, 0, 640, 0},
                                         FillCase{"NoRows", 0, 10, 10, 10, 0},
                                         FillCase{"NoWidth", 10, 10, 10, 0, 0},
                                         FillCase{"WholeRows", 2, 100, 0, 640, 1280}),
                         [](const testing::TestParamInfo<FillCase>& info) {
                             // gtest accepts only letters, digits and underscores here, and each
                             // name must be unique.
                             return info.param.name;
                         });

TEST_F(DrawingPrimitivesTest, ClearScreenBlacksEveryPixel) {
    renderer.ClearScreen();
    EXPECT_EQ(CountPixels(0), 640 * 480);
}

struct TintCase {
    const char* name;
    TintFactors factors;
    Uint32 before;
    Uint32 after;
};

class TintSurfaceCases : public DrawingPrimitivesTest,
                         public testing::WithParamInterface<TintCase> {};

TEST_P(TintSurfaceCases, ScalesEachChannelAndKeepsAlpha) {
    const TintCase c = GetParam();
    SDL_Surface* surface = SolidSurface(4, 0);
    // Index 5 in a surface four pixels wide is (1, 1), the pixel read back below: 1 * 4 + 1.
    static_cast<Uint32*>(surface->pixels)[5] = c.before;
    // TintSurface takes its factors from this global, so it must be set before the call. The value
    // stays set afterwards, and each case brings its own.
    tintFactors = c.factors;
    renderer.TintSurface(surface);
    EXPECT_EQ(PixelAt(surface, 1, 1), c.after);
    SDL_FreeSurface(surface);
}

// Products are cut, not rounded: 0x80 * 0.42 = 53.76 gives 0x35, 0x40 * 0.33 = 21.12 gives 0x15,
// and 0xC0 * 0.26 = 49.92 gives 0x31. Likewise half of 255 is 127, or 0x7F.
INSTANTIATE_TEST_SUITE_P(
    Factors, TintSurfaceCases,
    testing::Values(TintCase{"WorkedExample", {0.42f, 0.33f, 0.26f}, 0xFF8040C0, 0xFF351531},
                    TintCase{"Unchanged", {1.0f, 1.0f, 1.0f}, 0x7F8040C0, 0x7F8040C0},
                    TintCase{"OnlyAlphaKept", {0.0f, 0.0f, 0.0f}, 0xAB8040C0, 0xAB000000},
                    TintCase{"Halved", {0.5f, 0.5f, 0.5f}, 0x00FFFFFF, 0x007F7F7F}),
    [](const testing::TestParamInfo<TintCase>& info) { return info.param.name; });

TEST_F(DrawingPrimitivesTest, CheckerboardStartsWithTileAAndAlternates) {
    constexpr Uint32 kA = 0x00AA0000;
    constexpr Uint32 kB = 0x0000BB00;
    SDL_Surface* tileA = SolidSurface(52, kA);
    SDL_Surface* tileB = SolidSurface(52, kB);
    // 512 is not a multiple of 52: nine whole squares take 468 pixels and the tenth is cut to 44.
    SDL_Surface* board = SolidSurface(512, 0);
    renderer.TileCheckerboard(tileA, board, tileB);

    struct Square {
        int column, row;
        Uint32 expected;
    };
    // An even sum of column and row means tile A. The centre of square 9 is at 9 * 52 + 26 = 494,
    // still on the surface.
    for (const Square s : {Square{0, 0, kA}, Square{1, 1, kA}, Square{2, 0, kA}, Square{1, 0, kB},
                           Square{0, 1, kB}, Square{9, 9, kA}, Square{9, 8, kB}}) {
        EXPECT_EQ(PixelAt(board, s.column * 52 + 26, s.row * 52 + 26), s.expected)
            << "square " << s.column << "," << s.row;
    }
    // The last partial squares reach the surface's far corner.
    EXPECT_EQ(PixelAt(board, 511, 511), kA);
    for (SDL_Surface* s : {tileA, tileB, board}) SDL_FreeSurface(s);
}

TEST_F(DrawingPrimitivesTest, TextColourIgnoresTheTopByte) {
    // The path is relative, so the test must run from the folder that holds Resources.
    TTF_Font* font = TTF_OpenFont("Resources/SIPLDB__.TTF", 24);
    ASSERT_NE(font, nullptr);
    renderer.ClearScreen();
    renderer.DrawText(font, "CLICK HERE TO CONTINUE!", 278, 226, 0xFFFFFFFF);
    // White is counted with the top byte either clear or set, since only the visible colour
    // matters here.
    const int opaqueWhite = CountPixels(0xFFFFFF) + CountPixels(0xFFFFFFFF);
    renderer.ClearScreen();
    renderer.DrawText(font, "CLICK HERE TO CONTINUE!", 278, 226, 0x00FFFFFF);
    const int clearWhite = CountPixels(0xFFFFFF) + CountPixels(0xFFFFFFFF);
    // Without this, two drawings that produced no text at all would count as equal.
    EXPECT_GT(opaqueWhite, 500);
    EXPECT_EQ(opaqueWhite, clearWhite);
    TTF_CloseFont(font);
}

TEST_F(DrawingPrimitivesTest, DrawingAnUnknownImageChangesNothing) {
    renderer.DrawImage("NoSuchImage", 10, 10);
    // All 307200 pixels must still be paper, so even a partial or black blit would be noticed.
    EXPECT_EQ(CountPixels(kPaper), 640 * 480);
}

}  // namespace
