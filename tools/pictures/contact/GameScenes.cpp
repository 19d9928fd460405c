/*
 * Builds mock game frames by blitting loaded pictures in painter's order, each layer over the
 * last. GamePictures::Load must succeed first, since the composing functions use its surfaces
 * unchecked and leave them unchanged. Tiles are cut into new surfaces and tinted there, so one
 * tile picture serves any number of tints. Board, background and jewel sheet share one 52-pixel
 * cell, which most offsets are multiples of. Callers own the screens they pass in and free the
 * surfaces they get back.
 */
#include "tools/pictures/contact/GameScenes.h"

#include <SDL/SDL_image.h>
#include <SDL/SDL_ttf.h>

#include <cstdio>

namespace {
// The edge of a background tile, a jewel frame and a board square alike. Eight of them make the
// board 416 pixels wide, from 200 to 616.
constexpr int kCell = 52;             // pixels
constexpr int kBoardLeft = 200;       // pixels
constexpr int kBoardTop = 16;         // pixels
constexpr int kBackgroundSize = 512;  // pixels
// One cell left of the board and, below, one cell above it: 200 - 52 = 148 and 16 - 52 = -36. This
// keeps the tiles in line with the board squares.
constexpr Sint16 kBackgroundX = 148;
constexpr Sint16 kBackgroundY = -36;
// How far the pointer picture's corner lies left of and above the spot pointed at. It is
// subtracted from that spot when drawing.
constexpr int kPointerOffsetX = 26;
constexpr int kPointerOffsetY = 28;
constexpr int kKinds = 7;

SDL_Surface* Load(const std::string& path) {
    SDL_Surface* surface = IMG_Load(path.c_str());
    if (surface == nullptr)
        std::fprintf(stderr, "cannot load %s: %s\n", path.c_str(), IMG_GetError());
    return surface;
}

// SDL ignores the width and height here and clips at the target's edges, so negative positions are
// allowed. It changes where, which is why the rectangle is local.
void Blit(SDL_Surface* source, SDL_Surface* target, int x, int y) {
    SDL_Rect where = {static_cast<Sint16>(x), static_cast<Sint16>(y), 0, 0};
    SDL_BlitSurface(source, nullptr, target, &where);
}

void BlitPart(SDL_Surface* source, int sx, int sy, int w, int h, SDL_Surface* target, int x,
              int y) {
    SDL_Rect from = {static_cast<Sint16>(sx), static_cast<Sint16>(sy), static_cast<Uint16>(w),
                     static_cast<Uint16>(h)};
    SDL_Rect where = {static_cast<Sint16>(x), static_cast<Sint16>(y), 0, 0};
    SDL_BlitSurface(source, &from, target, &where);
}

// The game's tint: each channel times its factor, truncated; alpha kept.
void TintPixels(SDL_Surface* surface, const Tint& tint) {
    // Needs 32-bit pixels with red in bits 16 to 23, as the surfaces made here have. Going by
    // pitch also covers any padding at the row ends.
    Uint32* pixels = static_cast<Uint32*>(surface->pixels);
    const int count = surface->pitch / 4 * surface->h;
    for (int i = 0; i < count; ++i) {
        const Uint32 p = pixels[i];
        // 255 times 0.42 is 107.1 and becomes 107. Factors must not exceed 1: at 1.1, 255 would
        // become 280 and the mask would wrap it to 24.
        const Uint32 r =
            static_cast<Uint32>(((p >> 16) & 0xFF) * static_cast<double>(tint.red)) & 0xFF;
        const Uint32 g =
            static_cast<Uint32>(((p >> 8) & 0xFF) * static_cast<double>(tint.green)) & 0xFF;
        const Uint32 b = static_cast<Uint32>((p & 0xFF) * static_cast<double>(tint.blue)) & 0xFF;
        pixels[i] = (p & 0xFF000000) | r << 16 | g << 8 | b;
    }
}

// x is in pixels of the tile picture. The tile is a new surface, which the caller frees.
SDL_Surface* CutTile(const GamePictures& pictures, int x, const Tint& tint) {
    SDL_Surface* tile = SDL_CreateRGBSurface(SDL_SWSURFACE, kCell, kCell, 32, 0, 0, 0, 0);
    BlitPart(pictures.tiles, x, 0, kCell, kCell, tile, 0, 0);
    TintPixels(tile, tint);
    return tile;
}

SDL_Surface* Background(const GamePictures& pictures, int pair, const Tint& tint) {
    // A pair takes two cells side by side, so pair 2 has its tiles at x 208 and 260.
    SDL_Surface* first = CutTile(pictures, pair * 2 * kCell, tint);
    SDL_Surface* second = CutTile(pictures, pair * 2 * kCell + kCell, tint);
    SDL_Surface* background =
        SDL_CreateRGBSurface(SDL_SWSURFACE, kBackgroundSize, kBackgroundSize, 32, 0, 0, 0, 0);
    // The tiles run past the 512-pixel surface, ten rows reaching 520, and SDL clips the rest. The
    // board's first square lies over tile (1, 1), whose even sum picks the first tile.
    for (int i = 0; i < 13; ++i) {
        for (int j = 0; j < 10; ++j)
            Blit((i + j) % 2 == 0 ? first : second, background, i * kCell, j * kCell);
    }
    SDL_FreeSurface(first);
    SDL_FreeSurface(second);
    return background;
}

// A fixed deal without three in a row, so the mock looks like a dealt board.
struct Deal {
    // Indexed by column, then row. The struct lets the array be returned by value.
    int kinds[8][8];
};

// A fixed seed gives the same board in every run. The state relies on unsigned wrap-around at 32
// bits: the first step gives 3554416254, whose upper half is 54236, and modulo 7 that is kind 0.
Deal FixedDeal() {
    constexpr Uint32 kSeed = 12345;
    Deal deal{};
    Uint32 state = kSeed;
    for (int c = 0; c < 8; ++c) {
        for (int r = 0; r < 8; ++r) {
            int kind;
            // Draws again while the kind would complete three in a row with the two cells before
            // it in either direction. At most two of the seven kinds are ruled out, and only cells
            // already dealt are read.
            do {
                state = state * 1103515245u + 12345u;
                kind = static_cast<int>((state >> 16) % kKinds);
            } while ((c >= 2 && deal.kinds[c - 1][r] == kind && deal.kinds[c - 2][r] == kind) ||
                     (r >= 2 && deal.kinds[c][r - 1] == kind && deal.kinds[c][r - 2] == kind));
            deal.kinds[c][r] = kind;
        }
    }
    return deal;
}
}  // namespace

// Tries every file before judging, so one run reports all that are missing. The leading :: picks
// the helper above; a plain Load would mean this method.
bool GamePictures::Load(const std::string& dir) {
    title = ::Load(dir + "/titlescreen6.jpg");
    window = ::Load(dir + "/alphaback1.tga");
    tiles = ::Load(dir + "/checkertextures2.tga");
    cursor = ::Load(dir + "/target1.tga");
    jewels = ::Load(dir + "/JewelSheet.tga");
    dialog = ::Load(dir + "/dialogbox360-200.tga");
    hintGlow = ::Load(dir + "/over1-hint1.png");
    arrow = ::Load(dir + "/cursor1.tga");
    hand = ::Load(dir + "/pointer2.tga");
    icon = ::Load(dir + "/Sparkwynd1.bmp");
    return title && window && tiles && cursor && jewels && dialog && hintGlow && arrow && hand &&
           icon;
}

SDL_Surface* NewScreen(int width, int height) {
    // With these masks a colour is simply 0xRRGGBB, which the fills rely on. The caller frees the
    // surface.
    return SDL_CreateRGBSurface(SDL_SWSURFACE, width, height, 32, 0xFF0000, 0xFF00, 0xFF, 0);
}

void ComposeTitle(const GamePictures& pictures, const std::string& fontPath, SDL_Surface* screen) {
    SDL_FillRect(screen, nullptr, 0);
    Blit(pictures.title, screen, 0, 0);
    // Without the font only the two texts are left out; the underline and pointer are still drawn.
    // TTF_Init must have been called.
    TTF_Font* font = TTF_OpenFont(fontPath.c_str(), 24);
    if (font != nullptr) {
        const SDL_Color green = {0, 255, 0, 0};
        const SDL_Color grey = {0x66, 0x66, 0x66, 0};
        SDL_Surface* invitation = TTF_RenderText_Solid(font, "CLICK HERE TO PLAY!", green);
        SDL_Surface* version = TTF_RenderText_Solid(font, "Version 1.xx", grey);
        Blit(invitation, screen, 215, 380);
        Blit(version, screen, 480, 200);
        SDL_FreeSurface(invitation);
        SDL_FreeSurface(version);
        TTF_CloseFont(font);
    }
    // Starts at the invitation's x of 215 and lies 29 pixels below its top.
    SDL_Rect underline = {215, 409, 206, 1};
    SDL_FillRect(screen, &underline, 0x00FF00);
    Blit(pictures.arrow, screen, 330 - kPointerOffsetX, 300 - kPointerOffsetY);
}

void ComposeBoard(const GamePictures& pictures, int pair, const Tint& tint, bool pointerOnHint,
                  SDL_Surface* screen) {
    // The caller may pass a screen that still shows an earlier scene.
    SDL_FillRect(screen, nullptr, 0);
    SDL_Surface* background = Background(pictures, pair, tint);
    Blit(background, screen, kBackgroundX, kBackgroundY);
    SDL_FreeSurface(background);
    constexpr int kSelectedColumn = 2, kSelectedRow = 3, kSelectedFrame = 6;
    constexpr int kHoverColumn = 5, kHoverRow = 1, kHoverFrame = 7;
    constexpr int kShrinkColumn = 6, kShrinkRow = 6, kShrinkSize = 30;
    const Deal deal = FixedDeal();
    for (int row = 0; row < 8; ++row) {
        for (int column = 0; column < 8; ++column) {
            const int kind = deal.kinds[column][row];
            int frameX = 0;
            // Each kind has two rows in the jewel sheet, so kind 3 starts at y 312. The selected
            // jewel takes a frame from the upper row, the hovered one from the lower.
            int frameY = kind * 2 * kCell;
            int size = kCell;
            if (column == kSelectedColumn && row == kSelectedRow) frameX = kSelectedFrame * kCell;
            if (column == kHoverColumn && row == kHoverRow) {
                frameX = kHoverFrame * kCell;
                frameY += kCell;
            }
            // The blit doesn't scale: this copies the top left 30 by 30 pixels of the frame.
            if (column == kShrinkColumn && row == kShrinkRow) size = kShrinkSize;
            BlitPart(pictures.jewels, frameX, frameY, size, size, screen,
                     kBoardLeft + column * kCell, kBoardTop + row * kCell);
        }
    }
    BlitPart(pictures.cursor, 2 * kCell, 0, kCell, kCell, screen,
             kBoardLeft + kSelectedColumn * kCell, kBoardTop + kSelectedRow * kCell);
    // The game draws the buttons before the window image.
    if (pointerOnHint) Blit(pictures.hintGlow, screen, 65, 305);
    // Its board hole is fully transparent, so the jewels drawn before it stay visible.
    Blit(pictures.window, screen, 0, 0);
    // The pointer goes on last, above the window image. The hand points at (100, 368), so its
    // picture starts at (74, 340).
    if (pointerOnHint) {
        Blit(pictures.hand, screen, 100 - kPointerOffsetX, 368 - kPointerOffsetY);
    } else {
        Blit(pictures.arrow, screen, 470 - kPointerOffsetX, 250 - kPointerOffsetY);
    }
}

// Returns a new surface of 104 by 52 pixels for the caller to free. Only this copy is tinted.
SDL_Surface* TintedTilePair(const GamePictures& pictures, int pair, const Tint& tint) {
    SDL_Surface* swatch = NewScreen(2 * kCell, kCell);
    BlitPart(pictures.tiles, pair * 2 * kCell, 0, 2 * kCell, kCell, swatch, 0, 0);
    TintPixels(swatch, tint);
    return swatch;
}
