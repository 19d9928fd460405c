#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "render/ScreenConverter.h"

// Multipliers for red, green and blue that TintSurface applies; set by the background's
// tint cycle.
struct TintFactors {
    float red;
    float green;
    float blue;
};
extern TintFactors tintFactors;

constexpr int kScreenWidth = 640;   // pixels
constexpr int kScreenHeight = 480;  // pixels

// A picture the game registers under a name at start-up.
struct ImageFile {
    const char* name;
    const char* file;
};

// The one gateway to video: the window, the image and font registries, and the drawing
// primitives. Registries never lose an entry; a lookup of an unknown name yields null.
class SDLRenderer {
public:
    static SDLRenderer& Instance();

    /** Starts video and the font library and opens the window; 0, or -1 when video fails. */
    int Init();
    void AddImage(const char* name, const char* fileName);
    /** Registers the one font as "Default"; without it the game cannot run and ends. */
    void AddFont();
    SDL_Surface* GetImage(std::string_view name) const;
    TTF_Font* GetFont(std::string_view name) const;

    void DrawImage(const char* name, Sint16 x, Sint16 y);
    void DrawText(TTF_Font* font, const char* text, Sint16 x, Sint16 y, Uint32 colour);
    void FillRows(Uint16 count, Uint16 y, Uint16 x, Uint16 width, Uint32 value);
    void ClearScreen();
    void TileCheckerboard(SDL_Surface* tileA, SDL_Surface* destination, SDL_Surface* tileB);
    void TintSurface(SDL_Surface* surface);
    /** Puts the frame composed on screen into the window. */
    void Present();

    // Where every frame is composed: 640 × 480, 32-bit 0x00RRGGBB pixels. The window's own
    // surface where its pixels are laid out so, as on a 24-bit screen; otherwise (a deep-colour
    // screen) a surface of the game's own that Present converts into the window's.
    SDL_Surface* screen = nullptr;

private:
    SDLRenderer() = default;
    SDL_Surface* display = nullptr;              // the window's surface
    std::unique_ptr<ScreenConverter> converter;  // only where screen is not the window's
    std::map<std::string, SDL_Surface*, std::less<>> images;
    std::map<std::string, TTF_Font*, std::less<>> fonts;
};
