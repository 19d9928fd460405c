// The browser build's SDL_image: the part of SDL_image 1.2.12's interface the game uses, read by
// ImageDecoding so that each picture is the surface the desktop library makes of it.
#ifndef GLINTROW_WEB_SDL_IMAGE_H
#define GLINTROW_WEB_SDL_IMAGE_H

#include "SDL.h"
#include "begin_code.h"

#ifdef __cplusplus
extern "C" {
#endif

#define SDL_IMAGE_MAJOR_VERSION 1
#define SDL_IMAGE_MINOR_VERSION 2
#define SDL_IMAGE_PATCHLEVEL 12

extern DECLSPEC SDL_Surface* SDLCALL IMG_Load(const char* file);
extern DECLSPEC SDL_Surface* SDLCALL IMG_Load_RW(SDL_RWops* src, int freesrc);
extern DECLSPEC SDL_Surface* SDLCALL IMG_LoadTyped_RW(SDL_RWops* src, int freesrc, char* type);

#define IMG_SetError SDL_SetError
#define IMG_GetError SDL_GetError

#ifdef __cplusplus
}
#endif
#include "close_code.h"

#endif
