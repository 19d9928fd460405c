#include "render/BlitSurface.h"

#include <algorithm>
#include <cstring>

#ifdef __SSE4_1__
#include <smmintrin.h>
#elif defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {
constexpr int kBytesPerPixel = 4;
constexpr int kPackedBytesPerPixel = 3;  // pictures without alpha, like the title

constexpr int kAlphaShift = 24;
constexpr Uint32 kOpaque = 0xFF;  // the alpha of a pixel that hides what lies under it
constexpr Uint32 kTopByte = 0xFF000000;
constexpr Uint32 kColourBytes = 0x00FFFFFF;
constexpr Uint32 kRedAndBlue = 0x00FF00FF;
constexpr Uint32 kGreen = 0x0000FF00;
constexpr int kBlendShift = 8;  // SDL blends in 8-bit fixed point: >> 8 rather than / 255

Uint8* PixelAddress(SDL_Surface* surface, int x, int y) {
    return static_cast<Uint8*>(surface->pixels) + y * surface->pitch +
           x * surface->format->BytesPerPixel;
}

// SDL 1.2's per-pixel alpha blend of ARGB onto RGB of the same layout, in its own 32-bit
// arithmetic: red and blue together in one word, green apart, the destination's top byte
// kept. An opaque pixel is copied; a transparent one adds nothing, so its destination stays.
Uint32 Blended(Uint32 source, Uint32 destination) {
    const Uint32 alpha = source >> kAlphaShift;
    const Uint32 kept = destination & kTopByte;
    if (alpha == kOpaque) return (source & kColourBytes) | kept;
    const Uint32 fromRedBlue = source & kRedAndBlue;
    const Uint32 toRedBlue = destination & kRedAndBlue;
    const Uint32 redBlue =
        (toRedBlue + ((fromRedBlue - toRedBlue) * alpha >> kBlendShift)) & kRedAndBlue;
    const Uint32 fromGreen = source & kGreen;
    const Uint32 toGreen = destination & kGreen;
    const Uint32 green = (toGreen + ((fromGreen - toGreen) * alpha >> kBlendShift)) & kGreen;
    return redBlue | green | kept;
}

#ifdef __SSE2__
// The same blend on four pixels at once with SSE2, which every x86-64 has.
constexpr int kQuadPixels = 4;
constexpr int kAllLanes = 0xFFFF;  // _mm_movemask_epi8 of a comparison true in every lane

// x * alpha in each 32-bit lane, modulo 2^32 like SDL's arithmetic. SSE4.1 multiplies 32-bit
// lanes at once; SSE2 has no 32-bit multiply, but alpha < 256 fits 16 bits: x * alpha is (low
// half of x) * alpha plus ((high half of x) * alpha) << 16, and 16-bit multiplies give both
// parts, with alpha in both halves of each lane.
#ifdef __SSE4_1__
__m128i AlphaFactor(__m128i alpha) {
    return alpha;
}
__m128i TimesAlpha(__m128i x, __m128i factor) {
    return _mm_mullo_epi32(x, factor);
}
#else
__m128i AlphaFactor(__m128i alpha) {
    return _mm_or_si128(alpha, _mm_slli_epi32(alpha, 16));
}
__m128i TimesAlpha(__m128i x, __m128i factor) {
    const __m128i low = _mm_mullo_epi16(x, factor);
    const __m128i carried = _mm_mulhi_epu16(x, factor);
    return _mm_add_epi32(low, _mm_slli_epi32(carried, 16));
}
#endif

// toward + ((from - toward) * alpha >> 8), masked: one of SDL's two blend terms.
__m128i BlendTerm(__m128i from, __m128i toward, __m128i factor, __m128i mask) {
    const __m128i step = TimesAlpha(_mm_sub_epi32(from, toward), factor);
    return _mm_and_si128(_mm_add_epi32(toward, _mm_srli_epi32(step, kBlendShift)), mask);
}

__m128i Mixed(__m128i from, __m128i to, __m128i alpha, __m128i kept) {
    const __m128i factor = AlphaFactor(alpha);
    const __m128i redAndBlue = _mm_set1_epi32(static_cast<int>(kRedAndBlue));
    const __m128i green = _mm_set1_epi32(static_cast<int>(kGreen));
    const __m128i mixedRedBlue = BlendTerm(_mm_and_si128(from, redAndBlue),
                                           _mm_and_si128(to, redAndBlue), factor, redAndBlue);
    const __m128i mixedGreen =
        BlendTerm(_mm_and_si128(from, green), _mm_and_si128(to, green), factor, green);
    return _mm_or_si128(_mm_or_si128(mixedRedBlue, mixedGreen), kept);
}

// Most quads of our pictures are wholly transparent (the board's opening in the window
// frame, a jewel's corners) or wholly opaque (the frame itself, a jewel's middle); those
// need no multiplication, and transparent ones not even the destination.
void BlendQuad(const Uint32* source, Uint32* destination) {
    const __m128i from = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source));
    const __m128i alpha = _mm_srli_epi32(from, kAlphaShift);
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, _mm_setzero_si128())) == kAllLanes) return;
    auto* const target = reinterpret_cast<__m128i*>(destination);
    const __m128i to = _mm_loadu_si128(target);
    const __m128i kept = _mm_and_si128(to, _mm_set1_epi32(static_cast<int>(kTopByte)));
    const __m128i copied =
        _mm_or_si128(_mm_and_si128(from, _mm_set1_epi32(static_cast<int>(kColourBytes))), kept);
    const __m128i opaque = _mm_cmpeq_epi32(alpha, _mm_set1_epi32(static_cast<int>(kOpaque)));
    if (_mm_movemask_epi8(opaque) == kAllLanes) {
        _mm_storeu_si128(target, copied);
        return;
    }
    const __m128i mixed = Mixed(from, to, alpha, kept);
    _mm_storeu_si128(target,
                     _mm_or_si128(_mm_and_si128(opaque, copied), _mm_andnot_si128(opaque, mixed)));
}

// Sixteen pixels, four quads: the long runs of wholly transparent or wholly opaque pixels, the
// frame's above all, are settled with one test for all four.
constexpr int kBlockQuads = 4;
constexpr int kBlockPixels = kBlockQuads * kQuadPixels;

bool AllLanes(__m128i alphas, Uint32 alpha) {
    const __m128i wanted = _mm_set1_epi32(static_cast<int>(alpha));
    return _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_srli_epi32(alphas, kAlphaShift), wanted)) ==
           kAllLanes;
}

void BlendBlock(const Uint32* source, Uint32* destination) {
    __m128i from[kBlockQuads];
    for (int q = 0; q < kBlockQuads; ++q) {
        from[q] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + q * kQuadPixels));
    }
    const __m128i anyAlpha =
        _mm_or_si128(_mm_or_si128(from[0], from[1]), _mm_or_si128(from[2], from[3]));
    if (AllLanes(anyAlpha, 0)) return;
    const __m128i leastAlpha =
        _mm_and_si128(_mm_and_si128(from[0], from[1]), _mm_and_si128(from[2], from[3]));
    if (!AllLanes(leastAlpha, kOpaque)) {
        for (int q = 0; q < kBlockQuads; ++q)
            BlendQuad(source + q * kQuadPixels, destination + q * kQuadPixels);
        return;
    }
    const __m128i colour = _mm_set1_epi32(static_cast<int>(kColourBytes));
    const __m128i topByte = _mm_set1_epi32(static_cast<int>(kTopByte));
    for (int q = 0; q < kBlockQuads; ++q) {
        auto* const target = reinterpret_cast<__m128i*>(destination + q * kQuadPixels);
        const __m128i kept = _mm_and_si128(_mm_loadu_si128(target), topByte);
        _mm_storeu_si128(target, _mm_or_si128(_mm_and_si128(from[q], colour), kept));
    }
}
#endif

void BlendRow(const Uint32* source, Uint32* destination, int count) {
    int i = 0;
#ifdef __SSE2__
    for (; i + kBlockPixels <= count; i += kBlockPixels) BlendBlock(source + i, destination + i);
    for (; i + kQuadPixels <= count; i += kQuadPixels) BlendQuad(source + i, destination + i);
#endif
    for (; i < count; ++i) destination[i] = Blended(source[i], destination[i]);
}

// SDL 1.2's 24-to-32-bit copy moves each channel from its place in the picture to its place
// on the destination and leaves the top byte 0. With whole 8-bit channels, that is each of
// the three bytes of a pixel shifted to its channel's place.
struct ByteShifts {
    int ofByte[kPackedBytesPerPixel];
};

ByteShifts ShiftsBetween(const SDL_PixelFormat& from, const SDL_PixelFormat& to) {
    ByteShifts shifts = {};
    const auto place = [&shifts](int fromShift, int toShift) {
        // SDL reads a packed pixel with its first byte lowest on little-endian machines.
        const int byte = SDL_BYTEORDER == SDL_LIL_ENDIAN ? fromShift / 8 : 2 - fromShift / 8;
        shifts.ofByte[byte] = toShift;
    };
    place(from.Rshift, to.Rshift);
    place(from.Gshift, to.Gshift);
    place(from.Bshift, to.Bshift);
    return shifts;
}

void ExpandRow(const Uint8* source, Uint32* destination, int count, const ByteShifts& shifts) {
    for (int i = 0; i < count; ++i, source += kPackedBytesPerPixel) {
        destination[i] = Uint32{source[0]} << shifts.ofByte[0] |
                         Uint32{source[1]} << shifts.ofByte[1] |
                         Uint32{source[2]} << shifts.ofByte[2];
    }
}

enum class BlitRoad { Sdl, Copy, PixelAlpha, Expand24 };

// Surfaces whose pixels may be touched directly, as SDL's software blitter touches them.
bool PlainMemory(const SDL_Surface* surface) {
    return surface != nullptr && surface->pixels != nullptr && surface->locked == 0 &&
           !SDL_MUSTLOCK(surface);
}

bool SameColourMasks(const SDL_PixelFormat& a, const SDL_PixelFormat& b) {
    return a.Rmask == b.Rmask && a.Gmask == b.Gmask && a.Bmask == b.Bmask;
}

bool SameLayout(const SDL_PixelFormat& a, const SDL_PixelFormat& b) {
    return a.BitsPerPixel == b.BitsPerPixel && SameColourMasks(a, b) && a.Amask == b.Amask;
}

bool WholeBytes(const SDL_PixelFormat& format) {
    return format.Rloss == 0 && format.Gloss == 0 && format.Bloss == 0;
}

// Three blits that SDL 1.2 does in a way that costs us, under exactly the conditions in which
// SDL picks them; anything else, colour keys and RLE included, stays with SDL:
// - a copy between equal layouts, which SDL writes past the cache (MMX streaming stores), so
//   that every blit after it has to fetch the screen from memory again (the background);
// - per-pixel alpha and 24-to-32-bit, which SDL does one branchy pixel at a time.
BlitRoad ChooseRoad(const SDL_Surface* source, const SDL_Surface* destination) {
    if (!PlainMemory(source) || !PlainMemory(destination)) return BlitRoad::Sdl;
    if (source == destination) return BlitRoad::Sdl;
    if (destination->format->BytesPerPixel != kBytesPerPixel) return BlitRoad::Sdl;
    const SDL_PixelFormat& from = *source->format;
    const SDL_PixelFormat& to = *destination->format;
    if ((source->flags & SDL_SRCCOLORKEY) != 0) return BlitRoad::Sdl;
    const bool pixelAlpha = (source->flags & SDL_SRCALPHA) != 0;
    if (!pixelAlpha && SameLayout(from, to)) return BlitRoad::Copy;
    if (pixelAlpha && from.BytesPerPixel == kBytesPerPixel && from.Amask == kTopByte &&
        SameColourMasks(from, to)) {
        return BlitRoad::PixelAlpha;
    }
    if (!pixelAlpha && from.BytesPerPixel == kPackedBytesPerPixel && from.Amask == 0 &&
        to.Amask == 0 && WholeBytes(from) && WholeBytes(to)) {
        return BlitRoad::Expand24;
    }
    return BlitRoad::Sdl;
}

// One axis of SDL_UpperBlit's clipping: first to the source picture, then to the
// destination's clip range, moving the destination start as SDL does.
void ClipAxis(int& sourceStart, int& length, Sint16& destinationStart, int sourceSize,
              int clipStart, int clipLength) {
    if (sourceStart < 0) {
        length += sourceStart;
        destinationStart -= sourceStart;
        sourceStart = 0;
    }
    length = std::min(length, sourceSize - sourceStart);
    const int before = clipStart - destinationStart;
    if (before > 0) {
        length -= before;
        destinationStart += before;
        sourceStart += before;
    }
    const int after = destinationStart + length - clipStart - clipLength;
    if (after > 0) length -= after;
}

// The part of the source that lands on the destination, found as SDL_UpperBlit finds it; like
// SDL it writes the clipped rectangle back into at, an empty one when nothing lands.
struct BlitArea {
    int sourceX;
    int sourceY;
    int width;
    int height;
};

BlitArea ClipLikeSdl(const SDL_Surface* source, const SDL_Rect* sourceRect,
                     const SDL_Surface* destination, SDL_Rect& at) {
    BlitArea area = {0, 0, source->w, source->h};
    if (sourceRect != nullptr) area = {sourceRect->x, sourceRect->y, sourceRect->w, sourceRect->h};
    const SDL_Rect& clip = destination->clip_rect;
    ClipAxis(area.sourceX, area.width, at.x, source->w, clip.x, clip.w);
    ClipAxis(area.sourceY, area.height, at.y, source->h, clip.y, clip.h);
    if (area.width <= 0 || area.height <= 0) area.width = area.height = 0;
    at.w = static_cast<Uint16>(area.width);
    at.h = static_cast<Uint16>(area.height);
    return area;
}

void BlitRow(BlitRoad road, const Uint8* from, Uint32* to, int count, const ByteShifts& shifts) {
    switch (road) {
        case BlitRoad::Copy:
            std::memcpy(to, from, count * sizeof(Uint32));
            break;
        case BlitRoad::PixelAlpha:
            BlendRow(reinterpret_cast<const Uint32*>(from), to, count);
            break;
        default:
            ExpandRow(from, to, count, shifts);
            break;
    }
}
}  // namespace

int BlitSurface(SDL_Surface* source, SDL_Rect* sourceRect, SDL_Surface* destination,
                SDL_Rect* destinationRect) {
    const BlitRoad road = ChooseRoad(source, destination);
    if (road == BlitRoad::Sdl) {
        return SDL_BlitSurface(source, sourceRect, destination, destinationRect);
    }
    SDL_Rect origin = {0, 0, 0, 0};  // SDL's meaning of no destination rectangle
    SDL_Rect& at = destinationRect != nullptr ? *destinationRect : origin;
    const BlitArea area = ClipLikeSdl(source, sourceRect, destination, at);
    const ByteShifts shifts = ShiftsBetween(*source->format, *destination->format);
    // Whole rows of a copy between pictures of one width lie end to end in both: one run.
    const bool oneRun = road == BlitRoad::Copy && area.width * kBytesPerPixel == source->pitch &&
                        source->pitch == destination->pitch;
    const int rows = oneRun ? 1 : area.height;
    const int rowLength = oneRun ? area.width * area.height : area.width;
    for (int row = 0; row < rows; ++row) {
        BlitRow(road, PixelAddress(source, area.sourceX, area.sourceY + row),
                reinterpret_cast<Uint32*>(PixelAddress(destination, at.x, at.y + row)), rowLength,
                shifts);
    }
    return 0;
}
