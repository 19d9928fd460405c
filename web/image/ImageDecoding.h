#pragma once

#include <SDL.h>

// The browser build's picture loading: each of the game's pictures becomes the very surface the
// desktop's SDL_image 1.2.12 makes of it (size, pixel format, masks, flags, colour key, palette,
// pitch and pixels), because the game's blits choose their road by the surface's format and the
// browser's frames must equal the desktop's. TGA by our own decoder, JPEG through libjpeg with
// SDL_image's settings, PNG through stb_image laid out as SDL_image's libpng loader lays it out,
// BMP through SDL itself. A damaged or short file gives null with SDL's error text, never a crash.
namespace ImageDecoding {

// As IMG_Load: TGA, which has no signature, is known by the name's extension; the other kinds
// by their first bytes.
SDL_Surface* LoadFile(const char* path);

// As IMG_LoadTyped_RW: the picture from the source's current position; `kind` is a file
// extension ("tga") or null. Closes the source when `closeSource` is set, even on failure.
SDL_Surface* Load(SDL_RWops* source, bool closeSource, const char* kind);

}  // namespace ImageDecoding
