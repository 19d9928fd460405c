#include "LatePictures.h"

#include <SDL_image.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "LateFiles.h"

namespace {
struct StandIn {
    std::string path;
    SDL_Surface* picture;
};

std::vector<StandIn> standIns;

bool SameFormat(const SDL_PixelFormat& a, const SDL_PixelFormat& b) {
    return a.BitsPerPixel == b.BitsPerPixel && a.Rmask == b.Rmask && a.Gmask == b.Gmask &&
           a.Bmask == b.Bmask && a.Amask == b.Amask;
}

// The stand-in, one black pixel of the same format, takes the real picture's pixels and size:
// the game's surface stays the one it got at start-up.
void FillIn(const StandIn& standIn) {
    SDL_Surface* real = IMG_Load(standIn.path.c_str());
    if (real != nullptr && SameFormat(*real->format, *standIn.picture->format)) {
        SDL_Surface& kept = *standIn.picture;
        std::swap(kept.pixels, real->pixels);
        kept.w = real->w;
        kept.h = real->h;
        kept.pitch = real->pitch;
        SDL_SetClipRect(&kept, nullptr);
    } else {
        std::fprintf(stderr, "page: %s arrived unlike its stand-in\n", standIn.path.c_str());
    }
    SDL_FreeSurface(real);  // with the stand-in's pixel
}

void FillInArrived() {
    for (auto standIn = standIns.begin(); standIn != standIns.end();) {
        if (LateFiles::Pending(standIn->path.c_str())) {
            ++standIn;
        } else {
            FillIn(*standIn);
            standIn = standIns.erase(standIn);
        }
    }
}

void Keep(std::string path, SDL_Surface* picture) {
    LateFiles::WhenArrived(FillInArrived);
    standIns.push_back({std::move(path), picture});
}
}  // namespace

// SDL_image's own function, under the name the linker gives it beside the wrapper.
extern "C" SDL_Surface* __real_IMG_LoadTyped_RW(SDL_RWops* source, int freeSource, char* type);

extern "C" SDL_Surface* __wrap_IMG_LoadTyped_RW(SDL_RWops* source, int freeSource, char* type) {
    std::string lateFile = LateFiles::PendingPathOf(source);
    SDL_Surface* picture = __real_IMG_LoadTyped_RW(source, freeSource, type);
    if (picture != nullptr && !lateFile.empty()) Keep(std::move(lateFile), picture);
    return picture;
}
