#pragma once

#include <SDL.h>

// SDL_BlitSurface with the very same outcome: the same clipping, the same rectangle written
// back, the same result, bit for bit. Three kinds of blit take a faster road here, with SDL's
// own arithmetic:
// - copies between equal layouts (the background onto the screen), which SDL writes past
//   the cache so that every later blit has to fetch the screen from memory again;
// - per-pixel alpha from 32-bit ARGB onto a 32-bit surface with the same colour masks (the
//   jewels, the window frame, the selection cursor and the pointer), which SDL 1.2 built with
//   GCC does one branchy pixel at a time;
// - 24-bit pictures without alpha onto 32-bit surfaces without alpha (the title picture),
//   which SDL does through its slowest general converter.
// Every other blit is SDL's own.
int BlitSurface(SDL_Surface* source, SDL_Rect* sourceRect, SDL_Surface* destination,
                SDL_Rect* destinationRect);
