// SDL_image's loading calls on ImageDecoding. Built only for the browser, where it stands in for
// the real library.
#include "ImageDecoding.h"
#include "LatePictures.h"
#include "SDL_image.h"

extern "C" {

SDL_Surface* IMG_Load(const char* file) {
    return LatePictures::Keep(file, ImageDecoding::LoadFile(file));
}

// Without a file name there is no extension, so, as in SDL_image, no TGA.
SDL_Surface* IMG_Load_RW(SDL_RWops* src, int freesrc) {
    return ImageDecoding::Load(src, freesrc != 0, nullptr);
}

}  // extern "C"
