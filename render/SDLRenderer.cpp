#include "render/SDLRenderer.h"

#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "loading/Registry.h"
#include "loading/ResourceFile.h"

namespace {
constexpr int kScreenDepth = 32;  // bits per pixel
constexpr int kFontPoints = 24;
constexpr const char* kWindowCaption = "Glintrow - Ombrel Studio";
constexpr const char* kIconFile = "Resources\\Sparkwynd1.bmp";
constexpr const char* kFontFile = "Resources\\SIPLDB__.TTF";
constexpr const char* kDefaultFont = "Default";

// A picture from a regular file; anything else in its place is as missing (see
// OpenRegularFile). The name's extension tells the format without a signature (TGA), as
// IMG_Load has it.
SDL_Surface* LoadPicture(const std::string& path) {
    SDL_RWops* const file = OpenRegularFile(path);
    if (file == nullptr) return nullptr;
    const std::string::size_type dot = path.rfind('.');
    std::string extension = dot != std::string::npos ? path.substr(dot + 1) : std::string();
    return IMG_LoadTyped_RW(file, /*freesrc=*/1,
                            dot != std::string::npos ? extension.data() : nullptr);
}

// Linux has no system message box under SDL 1.2: the two texts go to standard error.
[[noreturn]] void FailForMissingFont() {
    std::fprintf(stderr, "Fatal Error!\nCould not load font!\r\nCheck resources folder!\n");
    SDL_Quit();
    std::exit(EXIT_FAILURE);
}
}  // namespace

SDLRenderer& SDLRenderer::Instance() {
    // Kept to the very end of the process: images and fonts are never released, and nothing
    // must tear the registries down before SDL and the font library shut down at exit.
    static SDLRenderer* const renderer = new SDLRenderer();
    return *renderer;
}

int SDLRenderer::Init() {
    std::printf("SDLRenderer::Init()\n");
    if (SDL_Init(SDL_INIT_VIDEO) < 0) {
        std::fprintf(stderr, "Unable to init SDL: %s\n", SDL_GetError());
        return -1;
    }
    std::atexit(SDL_Quit);  // registered first, so it runs after the font library's shut-down
    // The icon must be set before the window opens; SDL copies it, so it is freed at once.
    if (SDL_Surface* icon = LoadPicture(ResourcePath(kIconFile))) {
        SDL_WM_SetIcon(icon, nullptr);
        SDL_FreeSurface(icon);
    }
    display = SDL_SetVideoMode(kScreenWidth, kScreenHeight, kScreenDepth, 0);
    if (display != nullptr && !ScreenConverter::IsGameLayout(*display->format)) {
        // SDL hands a 32-bit window over in the screen's own layout, which it may not be able
        // to draw into: the game composes in its own, and Present converts.
        converter = std::make_unique<ScreenConverter>(*display->format);
        screen = ScreenConverter::CreateGameSurface(display->w, display->h);
    } else {
        screen = display;
    }
    if (screen == nullptr) {
        std::fprintf(stderr, "Unable to init SDL: %s\n", SDL_GetError());
        return -1;
    }
    TTF_Init();
    std::atexit(TTF_Quit);
    SDL_WM_SetCaption(kWindowCaption, kWindowCaption);
    return 0;
}

void SDLRenderer::AddImage(const char* name, const char* fileName) {
    std::printf("SDLRenderer::AddImage(%s)\n", name);
    if (SDL_Surface* image = LoadPicture(ResourcePath(fileName))) {
        images.emplace(name, image);
    }
}

void SDLRenderer::AddFont() {
    std::printf("SDLRenderer::AddFont(%s)\n", kDefaultFont);
    // The font reads its file for as long as it is open: the stream goes with it.
    SDL_RWops* const file = OpenRegularFile(ResourcePath(kFontFile));
    TTF_Font* font = file != nullptr ? TTF_OpenFontRW(file, /*freesrc=*/1, kFontPoints) : nullptr;
    if (font == nullptr) FailForMissingFont();
    fonts.emplace(kDefaultFont, font);
}

void SDLRenderer::Present() {
    if (display == nullptr) return;
    if (converter != nullptr) {
        if (SDL_MUSTLOCK(display) && SDL_LockSurface(display) < 0) return;
        converter->Convert(*screen, *display);
        if (SDL_MUSTLOCK(display)) SDL_UnlockSurface(display);
    }
    SDL_UpdateRect(display, 0, 0, display->w, display->h);
}

SDL_Surface* SDLRenderer::GetImage(std::string_view name) const {
    return Lookup(images, name);
}

TTF_Font* SDLRenderer::GetFont(std::string_view name) const {
    return Lookup(fonts, name);
}
