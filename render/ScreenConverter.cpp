/*
 * Turns frames composed as 0x00RRGGBB into another 32-bit pixel layout by table lookup. The
 * constructor works out once what each of the 256 values of a channel becomes in the target's
 * bits; Convert then joins three lookups and the alpha bits for each pixel. The tables fit just
 * the format they were built from, so a target with other masks needs a converter of its own.
 */
#include "render/ScreenConverter.h"

#include <algorithm>

namespace {
constexpr Uint32 kRedMask = 0x00FF0000;  // the game's pixels: 0x00RRGGBB
constexpr Uint32 kGreenMask = 0x0000FF00;
constexpr Uint32 kBlueMask = 0x000000FF;
constexpr int kBytesPerPixel = 4;
constexpr int kBitsPerPixel = 8 * kBytesPerPixel;
constexpr int kChannelMax = 255;

// The 256 values of an 8-bit channel, scaled to the bits of mask and moved into place: to the
// nearest step where the mask is wider, cut as SDL cuts where it is narrower.
std::array<Uint32, 256> ChannelTable(Uint32 mask) {
    std::array<Uint32, 256> table{};
    // An absent channel has no lowest bit to find: without this return the loop below would shift
    // past the mask's width.
    if (mask == 0) return table;
    int shift = 0;
    while ((mask >> shift & 1) == 0) ++shift;
    int bits = 0;
    while (shift + bits < 32 && (mask >> (shift + bits) & 1) != 0) ++bits;
    const Uint64 top = (Uint64{1} << bits) - 1;
    for (Uint32 value = 0; value <= kChannelMax; ++value) {
        // To ten bits, 128 becomes (128 * 1023 + 127) / 255 = 514 and 255 reaches 1023; to five
        // bits, 128 >> 3 = 16.
        const Uint64 scaled =
            bits >= 8 ? (value * top + kChannelMax / 2) / kChannelMax : value >> (8 - bits);
        table[value] = static_cast<Uint32>(scaled << shift) & mask;
    }
    return table;
}
}  // namespace

bool ScreenConverter::IsGameLayout(const SDL_PixelFormat& format) {
    return format.BytesPerPixel == kBytesPerPixel && format.Rmask == kRedMask &&
           format.Gmask == kGreenMask && format.Bmask == kBlueMask;
}

SDL_Surface* ScreenConverter::CreateGameSurface(int width, int height) {
    return SDL_CreateRGBSurface(SDL_SWSURFACE, width, height, kBitsPerPixel, kRedMask, kGreenMask,
                                kBlueMask, 0);
}

ScreenConverter::ScreenConverter(const SDL_PixelFormat& target)
    : red(ChannelTable(target.Rmask)),
      green(ChannelTable(target.Gmask)),
      blue(ChannelTable(target.Bmask)),
      opaque(target.Amask) {}

void ScreenConverter::Convert(const SDL_Surface& from, SDL_Surface& to) const {
    const int width = std::min(from.w, to.w);
    const int height = std::min(from.h, to.h);
    for (int row = 0; row < height; ++row) {
        // Rows start pitch bytes apart, which can be more than width * 4, so the row offset is
        // added in bytes before the cast.
        const Uint32* source = reinterpret_cast<const Uint32*>(
            static_cast<const Uint8*>(from.pixels) + row * from.pitch);
        Uint32* target = reinterpret_cast<Uint32*>(static_cast<Uint8*>(to.pixels) + row * to.pitch);
        for (int column = 0; column < width; ++column) {
            const Uint32 p = source[column];
            target[column] = red[p >> 16 & 0xFF] | green[p >> 8 & 0xFF] | blue[p & 0xFF] | opaque;
        }
    }
}
