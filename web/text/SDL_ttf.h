// The browser build's SDL_ttf: the part of SDL_ttf 2.0.11's interface the game uses, drawn by
// SolidText on FreeType so that its text matches the desktop's pixel for pixel.
#ifndef GLINTROW_WEB_SDL_TTF_H
#define GLINTROW_WEB_SDL_TTF_H

#include "SDL.h"
#include "begin_code.h"

#ifdef __cplusplus
extern "C" {
#endif

#define SDL_TTF_MAJOR_VERSION 2
#define SDL_TTF_MINOR_VERSION 0
#define SDL_TTF_PATCHLEVEL 11

typedef struct TTF_Font TTF_Font;

extern DECLSPEC int SDLCALL TTF_Init(void);
extern DECLSPEC int SDLCALL TTF_WasInit(void);
extern DECLSPEC void SDLCALL TTF_Quit(void);

extern DECLSPEC TTF_Font* SDLCALL TTF_OpenFont(const char* file, int ptsize);
extern DECLSPEC TTF_Font* SDLCALL TTF_OpenFontRW(SDL_RWops* src, int freesrc, int ptsize);
extern DECLSPEC void SDLCALL TTF_CloseFont(TTF_Font* font);

/* Latin-1 text. */
extern DECLSPEC int SDLCALL TTF_SizeText(TTF_Font* font, const char* text, int* w, int* h);
extern DECLSPEC SDL_Surface* SDLCALL TTF_RenderText_Solid(TTF_Font* font, const char* text,
                                                          SDL_Color fg);

#define TTF_SetError SDL_SetError
#define TTF_GetError SDL_GetError

#ifdef __cplusplus
}
#endif
#include "close_code.h"

#endif
