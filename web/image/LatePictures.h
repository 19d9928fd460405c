#pragma once

#include <SDL.h>

// Pictures loaded from a late file's stand-in (see web/late/LateFiles.h): the game keeps the
// surface it got at start-up, so when the file arrives its pixels are decoded into that surface.
namespace LatePictures {

// Returns `picture`, loaded from `path`; a stand-in's is filled in once its file has arrived.
SDL_Surface* Keep(const char* path, SDL_Surface* picture);

}  // namespace LatePictures
