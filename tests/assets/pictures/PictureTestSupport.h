#pragma once

#include <SDL/SDL.h>

#include <memory>
#include <string>

struct SurfaceFree {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using Picture = std::unique_ptr<SDL_Surface, SurfaceFree>;

// Loads Resources/<name> with SDL_image, as the game does; null when it fails.
Picture LoadResource(const std::string& name);

struct Rgba {
    int red;
    int green;
    int blue;
    int alpha;
};

// Pixel (x, y) of a surface in any of the formats SDL_image gives us.
Rgba PixelAt(SDL_Surface* surface, int x, int y);

// Perceived brightness, 0..255.
double Luminance(const Rgba& pixel);

// Mean luminance of a rectangle.
double MeanLuminance(SDL_Surface* surface, int x, int y, int width, int height);

// Number of pixels with alpha above zero in a rectangle.
int CountVisible(SDL_Surface* surface, int x, int y, int width, int height);
