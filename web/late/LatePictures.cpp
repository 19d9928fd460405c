#include "LatePictures.h"

#include <SDL_image.h>

#include <cstdio>
#include <cstring>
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

bool SameLayout(const SDL_Surface& a, const SDL_Surface& b) {
    return a.w == b.w && a.h == b.h && a.pitch == b.pitch &&
           a.format->BitsPerPixel == b.format->BitsPerPixel && a.format->Rmask == b.format->Rmask &&
           a.format->Gmask == b.format->Gmask && a.format->Bmask == b.format->Bmask &&
           a.format->Amask == b.format->Amask;
}

// The stand-in takes the real picture's pixels; its size and layout are the file's own already.
void FillIn(const StandIn& standIn) {
    SDL_Surface* real = IMG_Load(standIn.path.c_str());
    if (real != nullptr && SameLayout(*real, *standIn.picture)) {
        std::memcpy(standIn.picture->pixels, real->pixels,
                    static_cast<size_t>(real->pitch) * static_cast<size_t>(real->h));
    } else {
        std::fprintf(stderr, "page: %s arrived unlike its stand-in\n", standIn.path.c_str());
    }
    SDL_FreeSurface(real);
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
