/*
 * Lets a picture be used before its file arrives: Keep records the surface it is given, and the
 * LateFiles callback later copies the real pixels into that same surface, so pointers to it stay
 * good. An entry is dropped once its file stops pending, even if the copy was refused.
 */
#include "LatePictures.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "ImageDecoding.h"
#include "LateFiles.h"

namespace {
struct StandIn {
    std::string path;
    // Borrowed: it must stay alive until the entry is erased, because FillIn writes through it.
    SDL_Surface* picture;
};

std::vector<StandIn> standIns;

// Equal pitch and height keep FillIn's single block copy inside both pixel buffers.
bool SameLayout(const SDL_Surface& a, const SDL_Surface& b) {
    return a.w == b.w && a.h == b.h && a.pitch == b.pitch &&
           a.format->BitsPerPixel == b.format->BitsPerPixel && a.format->Rmask == b.format->Rmask &&
           a.format->Gmask == b.format->Gmask && a.format->Bmask == b.format->Bmask &&
           a.format->Amask == b.format->Amask;
}

// The stand-in takes the real picture's pixels; its size and layout are the file's own already.
void FillIn(const StandIn& standIn) {
    SDL_Surface* real = ImageDecoding::LoadFile(standIn.path.c_str());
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
            // erase returns the following entry, so only the pending branch steps forward.
            standIn = standIns.erase(standIn);
        }
    }
}
}  // namespace

namespace LatePictures {
SDL_Surface* Keep(const char* path, SDL_Surface* picture) {
    // Null or already arrived pictures go back unrecorded.
    if (picture == nullptr || !LateFiles::Pending(path)) return picture;
    static bool watching = false;
    if (!watching) LateFiles::WhenArrived(FillInArrived);
    watching = true;
    standIns.push_back({path, picture});
    return picture;
}
}  // namespace LatePictures
