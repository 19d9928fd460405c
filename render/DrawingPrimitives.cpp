#include <algorithm>
#include <cstring>

#include "render/BlitSurface.h"
#include "render/SDLRenderer.h"

TintFactors tintFactors = {0.0f, 0.0f, 0.0f};

namespace {
constexpr int kBytesPerPixel = 4;

Uint32* PixelRow(SDL_Surface* surface, int row) {
    return static_cast<Uint32*>(surface->pixels) + row * (surface->pitch / kBytesPerPixel);
}

// A value whose four bytes are equal, black above all, is a byte fill: the C library's
// memset, several times faster than storing one pixel at a time.
void FillRun(Uint32* start, int count, Uint32 value) {
    const Uint8 lowByte = static_cast<Uint8>(value);
    if (value == lowByte * 0x01010101u) {
        std::memset(start, lowByte, static_cast<std::size_t>(count) * sizeof(Uint32));
    } else {
        std::fill(start, start + count, value);
    }
}

// One channel scaled by a factor below 1, truncated, low 8 bits kept.
Uint32 Scaled(Uint32 channel, float factor) {
    return static_cast<Uint32>(static_cast<double>(channel) * factor) & 0xFF;
}
}  // namespace

void SDLRenderer::DrawImage(const char* name, Sint16 x, Sint16 y) {
    SDL_Surface* image = GetImage(name);
    if (image == nullptr || screen == nullptr) return;
    SDL_Rect where = {x, y, 0, 0};
    BlitSurface(image, nullptr, screen, &where);
}

void SDLRenderer::DrawText(TTF_Font* font, const char* text, Sint16 x, Sint16 y, Uint32 colour) {
    if (font == nullptr || screen == nullptr) return;
    const SDL_Color ink = {static_cast<Uint8>(colour >> 16), static_cast<Uint8>(colour >> 8),
                           static_cast<Uint8>(colour), 0};
    SDL_Surface* rendered = TTF_RenderText_Solid(font, text, ink);
    if (rendered == nullptr) return;
    SDL_Rect where = {x, y, 0, 0};
    SDL_BlitSurface(rendered, nullptr, screen, &where);
    SDL_FreeSurface(rendered);
}

void SDLRenderer::FillRows(Uint16 count, Uint16 y, Uint16 x, Uint16 width, Uint32 value) {
    if (screen == nullptr) return;
    // Within the screen's clip rectangle, as SDL's own fills: the whole screen unless narrowed.
    const SDL_Rect& clip = screen->clip_rect;
    const int left = std::max<int>(x, clip.x);
    const int right = std::min<int>(x + width, clip.x + clip.w);
    const int lastRow = std::min<int>(y + count, clip.y + clip.h);
    if (left >= right) return;
    for (int row = std::max<int>(y, clip.y); row < lastRow; ++row) {
        FillRun(PixelRow(screen, row) + left, right - left, value);
    }
}

void SDLRenderer::ClearScreen() {
    if (screen == nullptr) return;
    FillRows(screen->h, 0, 0, screen->w, 0);
}

void SDLRenderer::TileCheckerboard(SDL_Surface* tileA, SDL_Surface* destination,
                                   SDL_Surface* tileB) {
    if (tileA == nullptr || tileB == nullptr || destination == nullptr) return;
    // Enough squares to cover a whole screen; the blit clips what the destination lacks.
    const int columns = kScreenWidth / tileA->w + 1;
    const int rows = kScreenHeight / tileA->h + 1;
    for (int i = 0; i < columns; ++i) {
        for (int j = 0; j < rows; ++j) {
            SDL_Rect where = {static_cast<Sint16>(i * tileA->w), static_cast<Sint16>(j * tileA->h),
                              0, 0};
            SDL_BlitSurface((i + j) % 2 == 0 ? tileA : tileB, nullptr, destination, &where);
        }
    }
}

void SDLRenderer::TintSurface(SDL_Surface* surface) {
    if (surface == nullptr) return;
    const TintFactors factors = tintFactors;
    Uint32* pixel = static_cast<Uint32*>(surface->pixels);
    Uint32* const end = pixel + (surface->pitch / kBytesPerPixel) * surface->h;
    for (; pixel != end; ++pixel) {
        const Uint32 p = *pixel;
        *pixel = (p & 0xFF000000) | Scaled((p >> 16) & 0xFF, factors.red) << 16 |
                 Scaled((p >> 8) & 0xFF, factors.green) << 8 | Scaled(p & 0xFF, factors.blue);
    }
}
