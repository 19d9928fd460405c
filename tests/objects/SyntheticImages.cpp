/*
 * Builds test pictures whose colours tell where each pixel came from, and decodes them again from
 * the screen. A picture is painted on an SDL surface, saved as a temporary BMP, loaded by the
 * renderer under its name and then deleted from disk. After a draw, CellAt turns a screen pixel
 * back into column, row and corner mark by undoing Encode. The renderer singleton is shared by the
 * whole process, so a name keeps the first picture registered under it.
 */
#include "tests/objects/SyntheticImages.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "render/SDLRenderer.h"
#include "tests/support/TestSupport.h"

namespace {
constexpr Uint8 kChannelBase = 0x10;  // keeps every cell colour away from black
constexpr Uint8 kChannelStep = 0x08;  // enough for 28 columns or rows
constexpr Uint8 kCellBlue = 0x40;
constexpr Uint8 kCornerBlue = 0xC0;

// Column 5 becomes 0x10 + 5 * 8 = 0x38. The result must fit in a byte: 29 gives 248, but 30 would
// give 256 and wrap to 0.
Uint8 Encode(int index) {
    return static_cast<Uint8>(kChannelBase + index * kChannelStep);
}

SDL_Surface* NewSurface(int width, int height) {
    return SDL_CreateRGBSurface(SDL_SWSURFACE, width, height, 32, 0x00FF0000, 0x0000FF00,
                                0x000000FF, 0);
}

void Fill(SDL_Surface* surface, int x, int y, int width, int height, Uint8 r, Uint8 g, Uint8 b) {
    SDL_Rect area = {static_cast<Sint16>(x), static_cast<Sint16>(y), static_cast<Uint16>(width),
                     static_cast<Uint16>(height)};
    SDL_FillRect(surface, &area, SDL_MapRGB(surface->format, r, g, b));
}

// The renderer loads pictures only from files, so the surface takes a trip through a BMP.
void Register(const char* name, SDL_Surface* surface) {
    ASSERT_NE(surface, nullptr);
    // A writable array, because mkdtemp replaces the X's in place.
    char folder[] = "/tmp/glintrow-objects-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::string file = std::string(folder) + "/" + name + ".bmp";
    ASSERT_EQ(SDL_SaveBMP(surface, file.c_str()), 0) << SDL_GetError();
    SDL_FreeSurface(surface);
    CaptureLog([&] { SDLRenderer::Instance().AddImage(name, file.c_str()); });
    // The file goes first, since rmdir removes only an empty folder. Both go before the check
    // below, so a picture that fails to load leaves nothing behind.
    std::remove(file.c_str());
    rmdir(folder);
    ASSERT_NE(SDLRenderer::Instance().GetImage(name), nullptr) << name << " did not load";
}
}  // namespace

void RegisterCellSheet(const char* name, int columns, int rows, int cellSize) {
    // A second call with other dimensions changes nothing, so each name must stand for one layout.
    if (SDLRenderer::Instance().GetImage(name) != nullptr) return;
    SDL_Surface* sheet = NewSurface(columns * cellSize, rows * cellSize);
    ASSERT_NE(sheet, nullptr);
    for (int column = 0; column < columns; ++column) {
        for (int row = 0; row < rows; ++row) {
            const int left = column * cellSize;
            const int top = row * cellSize;
            Fill(sheet, left, top, cellSize, cellSize, Encode(column), Encode(row), kCellBlue);
            // Painted after the whole cell, which would otherwise cover the mark.
            Fill(sheet, left, top, 1, 1, Encode(column), Encode(row), kCornerBlue);
        }
    }
    Register(name, sheet);
}

void RegisterSolidImage(const char* name, int width, int height, Uint32 rgb) {
    if (SDLRenderer::Instance().GetImage(name) != nullptr) return;
    SDL_Surface* image = NewSurface(width, height);
    ASSERT_NE(image, nullptr);
    // Each cast keeps the low byte: for 0x123456, rgb >> 8 is 0x1234 and green is 0x34. A blue of
    // 0x40 or 0xC0 would make CellAt take the picture for a sheet cell.
    Fill(image, 0, 0, width, height, static_cast<Uint8>(rgb >> 16), static_cast<Uint8>(rgb >> 8),
         static_cast<Uint8>(rgb));
    Register(name, image);
}

void ClearScreen() {
    SDL_Surface* screen = SDLRenderer::Instance().screen;
    ASSERT_NE(screen, nullptr);
    SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, 0, 0, 0));
}

Uint32 ScreenRgb(int x, int y) {
    SDL_Surface* screen = SDLRenderer::Instance().screen;
    if (screen == nullptr || screen->format->BytesPerPixel != 4) {
        ADD_FAILURE() << "the tests expect a 32-bit screen";
        return 0;
    }
    SDL_LockSurface(screen);
    // The pitch counts bytes and may include padding, so rows are stepped by it and not by the
    // width. The caller must keep (x, y) on the screen.
    const Uint32 pixel =
        *reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(screen->pixels) +
                                         y * screen->pitch + x * screen->format->BytesPerPixel);
    SDL_UnlockSurface(screen);
    Uint8 r = 0;
    Uint8 g = 0;
    Uint8 b = 0;
    SDL_GetRGB(pixel, screen->format, &r, &g, &b);
    return static_cast<Uint32>(r) << 16 | static_cast<Uint32>(g) << 8 | b;
}

std::optional<SheetCell> CellAt(int x, int y) {
    const Uint32 rgb = ScreenRgb(x, y);
    const int r = (rgb >> 16) & 0xFF;
    const int g = (rgb >> 8) & 0xFF;
    const int b = rgb & 0xFF;
    // Blue alone decides whether this is a cell. The 0 that ScreenRgb returns on failure has no
    // blue, so it reads as no cell.
    if (b != kCellBlue && b != kCornerBlue) return std::nullopt;
    return SheetCell{(r - kChannelBase) / kChannelStep, (g - kChannelBase) / kChannelStep,
                     b == kCornerBlue};
}
