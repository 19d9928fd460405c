// SDL_ttf's calls on SolidText, with SDL_ttf's checks and messages where the game could meet
// them. Built only for the browser, where it stands in for the real library.
#include <memory>

#include "SDL_ttf.h"
#include "SolidText.h"

struct TTF_Font {
    std::unique_ptr<SolidText> text;
};

namespace {
// TTF_Init and TTF_Quit pair up: the library is ready while more calls opened it than closed it.
int initCount = 0;

constexpr const char* kNotInitialised = "Library not initialized";
}  // namespace

extern "C" {

int TTF_Init(void) {
    ++initCount;
    return 0;
}

int TTF_WasInit(void) {
    return initCount;
}

void TTF_Quit(void) {
    if (initCount > 0) --initCount;
}

TTF_Font* TTF_OpenFont(const char* file, int ptsize) {
    if (initCount == 0) {
        TTF_SetError("%s", kNotInitialised);
        return nullptr;
    }
    std::unique_ptr<SolidText> text = SolidText::Open(file, ptsize);
    if (!text) return nullptr;
    return new TTF_Font{std::move(text)};
}

TTF_Font* TTF_OpenFontRW(SDL_RWops* src, int freesrc, int ptsize) {
    std::unique_ptr<SolidText> text;
    if (initCount == 0) {
        TTF_SetError("%s", kNotInitialised);
    } else if (src == nullptr) {
        TTF_SetError("Passed a NULL font source");
    } else {
        text = SolidText::Open(src, ptsize);  // the font keeps its own copy of the file
    }
    if (src != nullptr && freesrc) SDL_RWclose(src);
    return text ? new TTF_Font{std::move(text)} : nullptr;
}

void TTF_CloseFont(TTF_Font* font) {
    delete font;
}

int TTF_SizeText(TTF_Font* font, const char* text, int* w, int* h) {
    if (initCount == 0) {
        TTF_SetError("%s", kNotInitialised);
        return -1;
    }
    return font->text->Size(text, w, h) ? 0 : -1;
}

SDL_Surface* TTF_RenderText_Solid(TTF_Font* font, const char* text, SDL_Color fg) {
    // SDL_ttf measures first, and a failed measure reads as no width at all.
    if (initCount == 0) {
        TTF_SetError("Text has zero width");
        return nullptr;
    }
    return font->text->Render(text, fg);
}

}  // extern "C"
