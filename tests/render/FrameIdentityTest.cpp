// The game blits through BlitSurface, which takes faster roads than SDL for per-pixel alpha
// and for 24-bit pictures. The player must not see the difference: these tests hold it to
// SDL_BlitSurface bit for bit, first blit by blit on made-up pictures, then on whole frames of
// the real game that the test composes again from SDL's own calls.

#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "algorithm/AlgorithmHelper.h"
#include "algorithm/Random.h"
#include "app/Application.h"
#include "board/GameBoard.h"
#include "objects/AOButton.h"
#include "objects/AOJewel.h"
#include "objects/AOSelectionCursor.h"
#include "render/BlitSurface.h"
#include "render/SDLRenderer.h"
#include "tests/support/BoardState.h"
#include "tests/support/GameInput.h"
#include "tests/support/TestSupport.h"

namespace {

// With kRed and kBlue swapped NewSurface gives the reversed channel order, and 0 in place of
// kAlpha gives a surface without per-pixel alpha.
constexpr Uint32 kRed = 0x00FF0000;  // the screen's channel masks
constexpr Uint32 kGreen = 0x0000FF00;
constexpr Uint32 kBlue = 0x000000FF;
constexpr Uint32 kAlpha = 0xFF000000;
constexpr int kPictureSize = 64;  // pixels: 4096 pixels, every alpha value 16 times
constexpr int kTargetWidth = 200;
constexpr int kTargetHeight = 150;
constexpr int kSeeds = 3;

// The caller owns the surface and frees it with SDL_FreeSurface. A software surface keeps its
// pixels in plain memory, so the helpers below read and write them without locking.
SDL_Surface* NewSurface(int width, int height, int depth, Uint32 r, Uint32 g, Uint32 b, Uint32 a) {
    return SDL_CreateRGBSurface(SDL_SWSURFACE, width, height, depth, r, g, b, a);
}

// SDL_ConvertSurface hands the clip rectangle on with the pixels. The clip test needs that, as it
// narrows the clip on the target and blits onto copies of it. The caller frees the copy.
SDL_Surface* Copy(SDL_Surface* surface) {
    return SDL_ConvertSurface(surface, surface->format, SDL_SWSURFACE);
}

// Every byte random, top bytes included; a picture with alpha gets each alpha value equally
// often, so that transparent, opaque and mixed pixels all meet every blit.
void Scribble(SDL_Surface* surface, std::mt19937& random) {
    for (int y = 0; y < surface->h; ++y) {
        // Rows are found by pitch, which counts bytes and may be more than the width needs.
        Uint8* row = static_cast<Uint8*>(surface->pixels) + y * surface->pitch;
        for (int i = 0; i < surface->w * surface->format->BytesPerPixel; ++i) {
            row[i] = static_cast<Uint8>(random());
        }
    }
    // Pictures without alpha in the top byte keep their noise as it is. The screen-like targets
    // leave here too, so their unused top bytes stay random and show whether a blit touches them.
    if (surface->format->Amask != kAlpha || surface->format->BytesPerPixel != 4) return;
    for (int y = 0; y < surface->h; ++y) {
        auto* row =
            reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < surface->w; ++x) {
            // The count runs on from row to row: at width 64, pixel (5, 2) gets alpha 2 * 64 + 5 =
            // 133, and row 4 starts at 0 again.
            row[x] = (row[x] & ~kAlpha) | Uint32((y * surface->w + x) % 256) << 24;
        }
    }
}

// The row offset is added while the pointer still counts bytes, because pitch is in bytes. The
// surface must have 4 bytes a pixel, and x and y are not checked.
Uint32 PixelAt(const SDL_Surface* surface, int x, int y) {
    return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) +
                                           y * surface->pitch)[x];
}

// Empty when both 32-bit surfaces hold the same pixels, else how many differ and the first.
std::string Differences(const SDL_Surface* expected, const SDL_Surface* actual) {
    // Whole 32-bit words are compared, so a difference in the unused top byte counts as well. The
    // loops take their size from expected, so actual must be at least as large.
    int count = 0;
    std::string first;
    for (int y = 0; y < expected->h; ++y) {
        for (int x = 0; x < expected->w; ++x) {
            if (PixelAt(expected, x, y) == PixelAt(actual, x, y)) continue;
            if (count++ == 0) {
                char text[96];
                std::snprintf(text, sizeof text, "first at (%d, %d): 0x%08X, not 0x%08X", x, y,
                              PixelAt(actual, x, y), PixelAt(expected, x, y));
                first = text;
            }
        }
    }
    // Returning text instead of a bool lets EXPECT_EQ against "" print the place and both values
    // when it fails.
    return count == 0 ? "" : std::to_string(count) + " pixels differ, " + first;
}

// The masks go straight to NewSurface, so their order here decides the channel order of the
// picture.
struct PictureKind {
    const char* what;
    int depth;
    Uint32 r, g, b, a;
    bool colourKey;
};

// ARGB, both 24-bit byte orders and opaque RGB take BlitSurface's own roads; ABGR and a colour
// key must go to SDL unchanged.
const PictureKind kPictureKinds[] = {
    {"ARGB with per-pixel alpha", 32, kRed, kGreen, kBlue, kAlpha, false},
    {"24-bit, bytes R G B like the title", 24, kBlue, kGreen, kRed, 0, false},
    {"24-bit, bytes B G R", 24, kRed, kGreen, kBlue, 0, false},
    {"ABGR with per-pixel alpha", 32, kBlue, kGreen, kRed, kAlpha, false},
    {"RGB with a colour key", 32, kRed, kGreen, kBlue, 0, true},
    {"opaque RGB", 32, kRed, kGreen, kBlue, 0, false},
};

// With wholePicture set, the blits get a null source and the source field is not read. x and y
// place the top left corner on the target and may be negative.
struct Placement {
    const char* what;
    bool wholePicture;
    SDL_Rect source;
    Sint16 x, y;
};

// Each row reaches a different clipping case on the 200 by 150 target. The frame {-5, -9, 30, 30}
// loses 5 columns and 9 rows, so 25 by 21 pixels land at (8, 13) instead of (3, 4). The frame at
// (40, 50) has just 24 by 14 pixels of picture left.
const Placement kPlacements[] = {
    {"whole, inside", true, {}, 20, 30},
    {"whole, over the left and top edges", true, {}, -17, -40},
    {"whole, over the right and bottom edges", true, {}, 170, 121},
    {"whole, entirely outside", true, {}, 250, 10},
    {"a frame inside the picture", false, {8, 12, 33, 27}, 50, 60},
    {"a frame reaching before the picture", false, {-5, -9, 30, 30}, 3, 4},
    {"a frame reaching past the picture", false, {40, 50, 52, 52}, 100, 100},
    {"an odd width that leaves a tail", false, {1, 1, 7, 5}, 13, 7},
    {"an empty frame", false, {10, 10, 0, 4}, 10, 10},
};

class BlitIdentityTest : public testing::Test {
protected:
    void SetUp() override { StartHeadlessRenderer(); }

    // Blits the picture both ways onto copies of the target and compares everything SDL
    // hands back: the result, the written-back rectangle and every pixel.
    void ExpectSameBlit(SDL_Surface* picture, SDL_Surface* target, const Placement& placement,
                        const std::string& label) {
        // Blended pixels depend on what lies beneath, so both blits start from equal copies. The
        // target itself stays unchanged and serves the next placement.
        SDL_Surface* bySdl = Copy(target);
        SDL_Surface* byGame = Copy(target);
        SDL_Rect sdlSource = placement.source;
        SDL_Rect gameSource = placement.source;
        // SDL ignores the width and height passed in and writes back the clipped rectangle. For
        // the whole picture at (-17, -40) that is (0, 0) with size 47 by 24, and the game's blit
        // must report the same.
        SDL_Rect sdlAt = {placement.x, placement.y, 0, 0};
        SDL_Rect gameAt = sdlAt;
        const int sdlResult =
            SDL_BlitSurface(picture, placement.wholePicture ? nullptr : &sdlSource, bySdl, &sdlAt);
        const int gameResult =
            BlitSurface(picture, placement.wholePicture ? nullptr : &gameSource, byGame, &gameAt);
        EXPECT_EQ(gameResult, sdlResult) << label;
        EXPECT_EQ(gameAt.x, sdlAt.x) << label;
        EXPECT_EQ(gameAt.y, sdlAt.y) << label;
        EXPECT_EQ(gameAt.w, sdlAt.w) << label;
        EXPECT_EQ(gameAt.h, sdlAt.h) << label;
        EXPECT_EQ(Differences(bySdl, byGame), "") << label;
        SDL_FreeSurface(bySdl);
        SDL_FreeSurface(byGame);
    }
};

// Six kinds, three seeds and nine placements make 162 comparisons. The label names all three, so a
// failure can be traced to its case.
TEST_F(BlitIdentityTest, EveryPictureKindAndPlacementMatchesSdl) {
    for (const PictureKind& kind : kPictureKinds) {
        for (int seed = 0; seed < kSeeds; ++seed) {
            // A fresh generator for each seed repeats the same picture and target in every run,
            // whatever ran before.
            std::mt19937 random(seed);
            SDL_Surface* picture =
                NewSurface(kPictureSize, kPictureSize, kind.depth, kind.r, kind.g, kind.b, kind.a);
            Scribble(picture, random);
            // The key is the picture's own first pixel, so at least one pixel is sure to match it.
            // PixelAt can read it because the keyed kind is 32-bit.
            if (kind.colourKey) SDL_SetColorKey(picture, SDL_SRCCOLORKEY, PixelAt(picture, 0, 0));
            SDL_Surface* target =
                NewSurface(kTargetWidth, kTargetHeight, 32, kRed, kGreen, kBlue, 0);
            Scribble(target, random);
            for (const Placement& placement : kPlacements) {
                ExpectSameBlit(picture, target, placement,
                               std::string(kind.what) + ", " + placement.what + ", seed " +
                                   std::to_string(seed));
            }
            SDL_FreeSurface(target);
            SDL_FreeSurface(picture);
        }
    }
}

TEST_F(BlitIdentityTest, TheTargetsClipRectangleIsHonoured) {
    std::mt19937 random(7);
    SDL_Surface* picture = NewSurface(kPictureSize, kPictureSize, 32, kRed, kGreen, kBlue, kAlpha);
    Scribble(picture, random);
    SDL_Surface* target = NewSurface(kTargetWidth, kTargetHeight, 32, kRed, kGreen, kBlue, 0);
    Scribble(target, random);
    // This lets through columns 30 to 70 and rows 25 to 61. The whole picture at (20, 30) is cut
    // to 41 by 32 pixels at (30, 30), so clipping on the left, right and bottom is met at once.
    SDL_Rect clip = {30, 25, 41, 37};
    SDL_SetClipRect(target, &clip);
    for (const Placement& placement : kPlacements) {
        ExpectSameBlit(picture, target, placement, placement.what);
    }
    SDL_FreeSurface(target);
    SDL_FreeSurface(picture);
}

TEST_F(BlitIdentityTest, ANullDestinationRectangleMeansTheOrigin) {
    std::mt19937 random(11);
    SDL_Surface* picture = NewSurface(kPictureSize, kPictureSize, 32, kRed, kGreen, kBlue, kAlpha);
    Scribble(picture, random);
    SDL_Surface* target = NewSurface(kTargetWidth, kTargetHeight, 32, kRed, kGreen, kBlue, 0);
    Scribble(target, random);
    SDL_Surface* bySdl = Copy(target);
    SDL_Surface* byGame = Copy(target);
    // With no rectangle to write back to, the pixels are all there is to compare.
    SDL_BlitSurface(picture, nullptr, bySdl, nullptr);
    BlitSurface(picture, nullptr, byGame, nullptr);
    EXPECT_EQ(Differences(bySdl, byGame), "");
    SDL_FreeSurface(bySdl);
    SDL_FreeSurface(byGame);
    SDL_FreeSurface(target);
    SDL_FreeSurface(picture);
}

// Like SDL's fill, the clear keeps within the screen's clip rectangle, down to none at all.
TEST_F(BlitIdentityTest, ClearScreenMatchesSdlsFill) {
    // ClearScreen takes no target, so this test works on the renderer's own screen and has to
    // leave its clip rectangle as it found it.
    SDLRenderer& renderer = SDLRenderer::Instance();
    std::mt19937 random(3);
    struct Clip {
        const char* what;
        bool whole;
        SDL_Rect rect;
    };
    const Clip clips[] = {
        {"the whole screen", true, {}},
        {"a narrowed clip rectangle", false, {30, 25, 41, 37}},
        {"an empty clip rectangle", false, {0, 0, 0, 0}},
    };
    for (Clip clip : clips) {
        SDL_Rect* rect = clip.whole ? nullptr : &clip.rect;
        // Noise goes in before the clear, so that pixels outside the clip rectangle show whether
        // they were left alone.
        Scribble(renderer.screen, random);
        SDL_SetClipRect(renderer.screen, rect);
        SDL_Surface* bySdl = Copy(renderer.screen);
        SDL_SetClipRect(bySdl, rect);
        SDL_FillRect(bySdl, nullptr, 0);
        renderer.ClearScreen();
        // The full clip comes back before the next round and before later tests that share the
        // renderer.
        SDL_SetClipRect(renderer.screen, nullptr);
        EXPECT_EQ(Differences(bySdl, renderer.screen), "") << clip.what;
        SDL_FreeSurface(bySdl);
    }
}

// ---- Whole frames of the real game ----

constexpr unsigned kSeed = 2024;  // the same deals in every run
// The pointer picture is drawn this far left of and above the mouse position: with the mouse at
// (300, 250) it starts at (274, 222).
constexpr int kPointerHotSpotX = 26;
constexpr int kPointerHotSpotY = 28;
constexpr Sint16 kBackgroundX = kBoardLeft - kCellSize;
constexpr Sint16 kBackgroundY = kBoardTop - kCellSize;
// An index into gameBoard->objects. ComposeBoard casts that object to AOButton without a check, so
// this must follow any change in the order of the objects.
constexpr int kHintSlot = 70;
// Bounds the wait in Settle, so a board that keeps moving fails the test instead of hanging it.
constexpr int kSettleLimit = 1000;  // passes

// A null picture is skipped, so an image that is not registered leaves no mark in the composed
// frame. The local rectangle takes SDL's write-back.
void Blit(SDL_Surface* picture, SDL_Rect* source, SDL_Surface* target, int x, int y) {
    if (picture == nullptr) return;
    SDL_Rect at = {static_cast<Sint16>(x), static_cast<Sint16>(y), 0, 0};
    SDL_BlitSurface(picture, source, target, &at);
}

void BlitImage(const char* name, SDL_Surface* target, int x, int y) {
    Blit(SDLRenderer::Instance().GetImage(name), nullptr, target, x, y);
}

void BlitText(const char* text, Uint32 colour, SDL_Surface* target, int x, int y) {
    // Colours come as 0xAARRGGBB and the casts keep the low byte of each shift: 0xFF00FF00 becomes
    // red 0, green 255, blue 0. The alpha byte is dropped.
    const SDL_Color ink = {static_cast<Uint8>(colour >> 16), static_cast<Uint8>(colour >> 8),
                           static_cast<Uint8>(colour), 0};
    SDL_Surface* rendered =
        TTF_RenderText_Solid(SDLRenderer::Instance().GetFont("Default"), text, ink);
    // Rendering gives null when it fails. Blit and SDL_FreeSurface both accept that, and the frame
    // then lacks the text.
    Blit(rendered, nullptr, target, x, y);
    SDL_FreeSurface(rendered);
}

// The source frame a jewel draws now, before its draw moves the animation on.
SDL_Rect JewelFrame(const AOJewel& jewel) {
    // Each jewel type has two rows on the sheet, the second for hovering. Type 3 starts at 6 cells
    // down, and its hover row is at 7.
    const int rowY = jewel.jewelType * 2 * kCellSize;
    // Whole-number division first, so each picture lasts two steps: animFrame 6 and 7 both give
    // the picture 3 cells across.
    const int animatedX = jewel.animFrame / 2 * kCellSize;
    const bool selected = jewel.IsSelected();
    // Selected or hovered jewels animate, others show the first picture of their row. Being
    // selected wins over hovering: a jewel that is both stays on the upper row.
    const int x = selected || jewel.hovering ? animatedX : 0;
    const int y = !selected && jewel.hovering ? rowY + kCellSize : rowY;
    return {static_cast<Sint16>(x), static_cast<Sint16>(y), static_cast<Uint16>(jewel.GetWidth()),
            static_cast<Uint16>(jewel.GetHeight())};
}

// Jewels go first, then the selection cursor, then the hint picture. Where they overlap the later
// one covers the earlier, so this order has to match the game's.
void ComposeBoard(SDL_Surface* frame) {
    SDL_Surface* const sheet = SDLRenderer::Instance().GetImage("JewelSpriteSheet");
    for (int row = 0; row < kBoardRows; ++row) {
        for (int column = 0; column < kBoardColumns; ++column) {
            // Hiding takes away just the jewels. The cursor and the hint picture below are still
            // composed.
            if (gameBoard->hideJewels) continue;
            const auto& jewel = *static_cast<AOJewel*>(gameBoard->objects[CellIndex(column, row)]);
            SDL_Rect source = JewelFrame(jewel);
            Blit(sheet, &source, frame, jewel.GetX(), jewel.GetY());
        }
    }
    const AOSelectionCursor& cursor = *gameBoard->cursor;
    if (cursor.IsVisible()) {
        // The cursor moves its animation on before it draws.
        const int next = (cursor.animFrame + 1) % 30;
        // The strip holds six pictures side by side, each for five steps: animFrame 24 gives next
        // 25 and picture 5, while 29 wraps to 0 and picture 0.
        SDL_Rect source = {static_cast<Sint16>(next / 5 * cursor.GetWidth()), 0,
                           static_cast<Uint16>(cursor.GetWidth()),
                           static_cast<Uint16>(cursor.GetHeight())};
        SDL_Surface* const strip = SDLRenderer::Instance().GetImage("SelectionCursor");
        Blit(strip, &source, frame, cursor.GetX(), cursor.GetY());
        SDL_Rect again = source;
        if (cursor.showSecond) Blit(strip, &again, frame, cursor.secondX, cursor.secondY);
    }
    // Of the button pictures only the hint's hover picture is ever shown.
    const auto& hint = *static_cast<AOButton*>(gameBoard->objects[kHintSlot]);
    if (hint.hovered) BlitImage("Hint-Hover", frame, hint.GetX(), hint.GetY());
}

// The frame DrawFrame is about to draw, composed from SDL's calls alone.
SDL_Surface* ComposeWithSdl() {
    // Reads the game's state without changing it, so it must run before DrawFrame, which moves the
    // animations on. The caller frees the frame.
    SDL_Surface* screen = SDLRenderer::Instance().screen;
    // The copy is made for the screen's size and format. Its pixels are painted over at once.
    SDL_Surface* frame = Copy(screen);
    SDL_FillRect(frame, nullptr, 0);
    if (AppState == Title) {
        BlitImage("TitleScreen", frame, 0, 0);
        BlitText("CLICK HERE TO PLAY!", 0xFF00FF00, frame, 215, 380);
        BlitText("Version 1.xx", 0xFF666666, frame, 480, 200);
        SDL_Rect underline = {215, 409, 206, 1};
        SDL_FillRect(frame, &underline, 0xFF00FF00);
    } else {
        // The background lies lowest, then the jewels or the pause texts, and WindowBase covers
        // both. Another order would change the pixels wherever they overlap.
        Blit(gameBoard->backgroundSurface, nullptr, frame, kBackgroundX, kBackgroundY);
        if (gameBoard->paused) {
            BlitText("*** GAME PAUSED ***", 0xFFFFFFFF, frame, 292, 196);
            BlitText("CLICK HERE TO CONTINUE!", 0xFFFFFFFF, frame, 278, 226);
        } else {
            ComposeBoard(frame);
        }
        BlitImage("WindowBase", frame, 0, 0);
    }
    int x = 0;
    int y = 0;
    // The pointer is composed last, over every screen, at the position SDL itself reports.
    SDL_GetMouseState(&x, &y);
    BlitImage(pointerOverButton ? "MouseHand" : "MouseCursor", frame, x - kPointerHotSpotX,
              y - kPointerHotSpotY);
    return frame;
}

// The whole game, started once per test process, as the player meets it.
class FrameIdentityTest : public testing::Test {
protected:
    void SetUp() override {
        // The static runs Init for the first test alone. Later tests take over the game as the one
        // before left it, which is why they set AppState or call Play first.
        static const bool started = [] {
            CaptureLog([] { Init(); });
            return SDLRenderer::Instance().screen != nullptr;
        }();
        ASSERT_TRUE(started);
        // Seeding before each test keeps its random numbers apart from how many the earlier tests
        // used.
        SeedRandom(kSeed);
    }

    // Runs passes of the main loop and checks the frame after each one.
    void CheckPasses(int passes, const std::string& scene) {
        for (int pass = 0; pass < passes; ++pass) {
            CaptureLog([] { RunPassWork(); });
            CheckFrame(scene + ", pass " + std::to_string(pass));
        }
    }

    // Draws one more frame and compares it with the same frame composed by SDL.
    void CheckFrame(const std::string& scene) {
        // Composed first, because after the draw the animation counters would already belong to
        // the next frame.
        SDL_Surface* expected = ComposeWithSdl();
        CaptureLog([] { DrawFrame(); });
        EXPECT_EQ(Differences(expected, SDLRenderer::Instance().screen), "") << scene;
        SDL_FreeSurface(expected);
    }

    // Clicks the middle of the 640 by 480 window unless the game is already being played. The
    // click waits in the queue until the pass handles it.
    void Play() {
        if (AppState != Playing) PushClick(320, 240);
        CaptureLog([] { RunPassWork(); });
        ASSERT_EQ(AppState, Playing);
    }

    // Runs passes until BoardIsStill says yes, or none if the board is at rest already. Tests that
    // select or remove jewels call it first, so they start from a full, quiet board.
    void Settle() {
        CaptureLog([] {
            for (int pass = 0; pass < kSettleLimit && !BoardIsStill(*gameBoard); ++pass)
                RunPassWork();
        });
        ASSERT_TRUE(BoardIsStill(*gameBoard));
    }
};

TEST_F(FrameIdentityTest, TitleScreen) {
    AppState = Title;  // the first screen of the run; a test that ran before may have left it
    SDL_WarpMouse(300, 250);
    CheckPasses(3, "title");
}

TEST_F(FrameIdentityTest, BoardFallingIn) {
    Play();
    // No Settle here: the moving board is what the frames are to show. The key is handled in the
    // first checked pass.
    PushKey(SDLK_r);
    CheckPasses(70, "falling");
}

TEST_F(FrameIdentityTest, BoardAtRestWithTheJewelUnderThePointerAnimating) {
    Play();
    Settle();
    SDL_WarpMouse(HomeX(3) + 20, HomeY(4) + 20);
    CheckPasses(35, "hover");
}

TEST_F(FrameIdentityTest, HintButtonUnderThePointerShowsTheHand) {
    Play();
    SDL_WarpMouse(90, 340);
    CheckPasses(3, "hint");
    // Without this the test could pass with the arrow in both frames and the hand not compared at
    // all.
    EXPECT_TRUE(pointerOverButton);
}

TEST_F(FrameIdentityTest, SelectedJewelUnderTheCursor) {
    Play();
    Settle();
    SDL_WarpMouse(HomeX(5) + 26, HomeY(2) + 26);
    PushClick(HomeX(5) + 26, HomeY(2) + 26);
    // The cursor's animation takes 30 steps and each check draws once, so 35 passes take it past
    // its wrap to 0.
    CheckPasses(35, "selected");
    EXPECT_TRUE(gameBoard->cursor->IsVisible());
}

TEST_F(FrameIdentityTest, MatchedJewelsShrinkAndNewOnesFall) {
    Play();
    Settle();
    SDL_WarpMouse(600, 460);
    for (const int column : {2, 3, 4}) {
        // Three neighbours in row 5 are marked by hand, which starts the shrinking without having
        // to find a move that makes a match.
        static_cast<AOJewel*>(gameBoard->objects[CellIndex(column, 5)])->dying = true;
    }
    CheckPasses(60, "shrinking");
}

TEST_F(FrameIdentityTest, PausedAndHiddenJewels) {
    Play();
    PushKey(SDLK_p);
    CheckPasses(2, "paused");
    // The pause has to end before the jewels are hidden, since a paused frame leaves out the board
    // altogether.
    PushKey(SDLK_p);
    PushKey(SDLK_h);
    CheckPasses(2, "hidden jewels");
    // The game is shared with later tests, so the jewels are brought back, and one more pass lets
    // the key take effect.
    PushKey(SDLK_h);
    CaptureLog([] { RunPassWork(); });
}

}  // namespace
