#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <map>
#include <string>
#include <string_view>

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

    SDL_Surface* screen = nullptr;

private:
    SDLRenderer() = default;
    std::map<std::string, SDL_Surface*, std::less<>> images;
    std::map<std::string, TTF_Font*, std::less<>> fonts;
};
