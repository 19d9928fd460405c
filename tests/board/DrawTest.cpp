/*
 * Draws a real board on the headless screen and judges the result by its pixels. Two tests build
 * the background alone and compare it with the tile sheet; the others call Draw and compare the
 * screen with that background, so that a jewel, cursor, text or button shows up as a difference.
 * The tests set the board's flags directly and run no updates, so nothing moves between two draws.
 */
#include <gtest/gtest.h>

#include "objects/AOButton.h"
#include "objects/AOSelectionCursor.h"
#include "render/SDLRenderer.h"
#include "tests/board/BoardFixture.h"

namespace {

// The background starts one 52-pixel square left of and above cell (0,0), which is at (200,16):
// 200 - 52 = 148 and 16 - 52 = -36. Subtracting these turns a screen point into a background
// point.
constexpr int kBackgroundX = 148;  // where the background's top-left corner lands on screen
constexpr int kBackgroundY = -36;

// Returns the raw value in the surface's own format, so values from two surfaces compare directly
// only when their formats match. The caller must keep x and y inside the surface.
Uint32 ReadPixel(const SDL_Surface* surface, int x, int y) {
    const Uint8* p = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch +
                     x * surface->format->BytesPerPixel;
    switch (surface->format->BytesPerPixel) {
        case 4:
            return *reinterpret_cast<const Uint32*>(p);
        case 3:
            return p[0] | p[1] << 8 | p[2] << 16;
        default:
            return *p;
    }
}

class DrawTest : public BoardTest {
protected:
    SDL_Surface* Screen() const { return SDLRenderer::Instance().screen; }

    // True when the screen shows nothing but the background over the rectangle.
    bool ShowsOnlyBackground(int x, int y, int width, int height) const {
        for (int j = y; j < y + height; ++j)
            for (int i = x; i < x + width; ++i)
                if (ReadPixel(Screen(), i, j) !=
                    ReadPixel(board.backgroundSurface, i - kBackgroundX, j - kBackgroundY))
                    return false;
        return true;
    }

    // Counts pure white only; the mask drops the top byte, which holds no colour in the layout
    // these tests expect.
    int WhitePixels(int x, int y, int width, int height) const {
        int count = 0;
        for (int j = y; j < y + height; ++j)
            for (int i = x; i < x + width; ++i)
                count += (ReadPixel(Screen(), i, j) & 0xFFFFFF) == 0xFFFFFF;
        return count;
    }

    void Draw() {
        // Without this, pixels of an earlier Draw could remain and be taken for part of the new
        // picture.
        SDLRenderer::Instance().ClearScreen();
        board.Draw();
    }

    AOButton* HintButton() const { return static_cast<AOButton*>(board.objects[70]); }
};

// A palette number and the tile pair it must select: 2 gives pair 1 and 5 gives pair 4, while 0
// and 6 give pair 0 just as 1 does.
struct PaletteCase {
    std::uint32_t palette;
    int pair;
};

TEST_F(DrawTest, PaletteNumbersPickTheirTilePairAndTheCellsAlternate) {
    const SDL_Surface* sheet = SDLRenderer::Instance().GetImage("BackgroundTileSheet");
    ASSERT_NE(sheet, nullptr);
    board.freezePalette = true;
    // Factors of one leave the sheet's colours unchanged, so the background can be compared with
    // the sheet exactly; a tint step during the build would break that.
    tintFactors = {1.0f, 1.0f, 1.0f};
    for (const PaletteCase c : {PaletteCase{0, 0}, PaletteCase{1, 0}, PaletteCase{6, 0},
                                PaletteCase{2, 1}, PaletteCase{5, 4}}) {
        board.BuildBackground(c.palette);
        for (const int column : {0, 1}) {
            // Cell (column, 0) of the board sits one square right and down into the background.
            const int sheetX = 104 * c.pair + 52 * column + 20;
            // For pair 4 and column 1 the sheet is read at x = 416 + 52 + 20 = 488 and the
            // background at x = 104 + 20 = 124, both 20 pixels into their tile.
            Uint8 r, g, b;
            SDL_GetRGB(ReadPixel(sheet, sheetX, 30), sheet->format, &r, &g, &b);
            const Uint32 shown =
                ReadPixel(board.backgroundSurface, 52 * (column + 1) + 20, 52 + 30);
            EXPECT_EQ(shown & 0xFFFFFF, Uint32(r << 16 | g << 8 | b))
                << "palette " << c.palette << " cell " << column;
        }
    }
}

TEST_F(DrawTest, TheFirstBackgroundIsTilePairZeroInTheFirstTint) {
    const SDL_Surface* sheet = SDLRenderer::Instance().GetImage("BackgroundTileSheet");
    ASSERT_NE(sheet, nullptr);
    tintCycleIndex = 0;
    board.BuildBackground(1);
    Uint8 r, g, b;
    SDL_GetRGB(ReadPixel(sheet, 10, 10), sheet->format, &r, &g, &b);
    // Each channel is cut to a whole number, not rounded: a red of 255 gives 107.1 and so 107.
    const Uint32 expected =
        Uint32(int(r * 0.42f)) << 16 | Uint32(int(g * 0.33f)) << 8 | Uint32(int(b * 0.26f));
    EXPECT_EQ(ReadPixel(board.backgroundSurface, 62, 62) & 0xFFFFFF, expected);
}

TEST_F(DrawTest, PauseShowsOnlyBackgroundTextsAndFrame) {
    Arrange(kPlayable);
    HintButton()->hovered = true;
    board.cursor->SetVisible(true);
    board.cursor->SetPosition(HomeX(0), HomeY(0));
    board.paused = true;
    Draw();
    // The strip ends at y = 166, above the text area that starts at y = 196, so the pause texts
    // cannot spoil the comparison.
    EXPECT_TRUE(ShowsOnlyBackground(HomeX(0), HomeY(0), 416, 150));  // jewels and cursor
    EXPECT_GT(WhitePixels(278, 196, 300, 60), 300);                  // the two lines of text
    // The next Draw overwrites the screen, so the paused picture is kept as a copy, which this
    // test must free.
    SDL_Surface* paused = SDL_ConvertSurface(Screen(), Screen()->format, SDL_SWSURFACE);

    board.paused = false;
    Draw();
    EXPECT_FALSE(ShowsOnlyBackground(HomeX(0), HomeY(0), 52, 52));
    int hintChanged = 0;
    for (int y = 305; y < 377; ++y)
        for (int x = 65; x < 117; ++x)
            hintChanged += ReadPixel(paused, x, y) != ReadPixel(Screen(), x, y);
    EXPECT_GT(hintChanged, 100) << "the hovered hint picture shows only when not paused";
    SDL_FreeSurface(paused);
}

TEST_F(DrawTest, HiddenJewelsLeaveTheCursorDrawn) {
    Arrange(kPlayable);
    board.hideJewels = true;
    Draw();
    EXPECT_TRUE(ShowsOnlyBackground(HomeX(0), HomeY(0), 416, 416));
    board.cursor->SetVisible(true);
    board.cursor->SetPosition(HomeX(4), HomeY(4));
    Draw();
    EXPECT_FALSE(ShowsOnlyBackground(HomeX(4), HomeY(4), 52, 52));
    EXPECT_TRUE(ShowsOnlyBackground(HomeX(0), HomeY(0), 52, 52));
}

}  // namespace
