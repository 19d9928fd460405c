#include <gtest/gtest.h>

#include <memory>

#include "render/SDLRenderer.h"
#include "render/ScreenConverter.h"
#include "tests/support/TestSupport.h"

namespace {
using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

SurfacePtr Surface(int width, int height, Uint32 r, Uint32 g, Uint32 b, Uint32 a) {
    return SurfacePtr(SDL_CreateRGBSurface(SDL_SWSURFACE, width, height, 32, r, g, b, a),
                      SDL_FreeSurface);
}

// A frame in the game's layout holding every value of every channel: pixel i of row c has
// value i in channel c (red, green, blue) and a changing mix in the others.
SurfacePtr EveryChannelValue() {
    SurfacePtr frame = Surface(256, 3, 0x00FF0000, 0x0000FF00, 0x000000FF, 0);
    for (int channel = 0; channel < 3; ++channel) {
        Uint32* row =
            reinterpret_cast<Uint32*>(static_cast<Uint8*>(frame->pixels) + channel * frame->pitch);
        for (Uint32 value = 0; value < 256; ++value) {
            const Uint32 other = (value * 37) & 0xFF;
            const int shift = 16 - 8 * channel;
            row[value] = (0x00010101u * other & ~(0xFFu << shift)) | value << shift;
        }
    }
    return frame;
}

Uint32 Pixel(const SDL_Surface& surface, int x, int y) {
    return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface.pixels) +
                                           y * surface.pitch)[x];
}

// A channel of bits bits read back at 8, to the nearest step, as a screenshot reads it.
Uint32 ReadBack(Uint32 pixel, Uint32 mask, int shift, int bits) {
    const Uint32 top = (1u << bits) - 1;
    return (((pixel & mask) >> shift) * 255 + top / 2) / top;
}

TEST(ScreenConverterTest, TheGamesLayoutIsThe24BitScreensAndNoOther) {
    StartHeadlessRenderer();
    // The dummy screen has the common 24-bit layout: there the game composes on the window.
    EXPECT_TRUE(ScreenConverter::IsGameLayout(*SDLRenderer::Instance().screen->format));
    EXPECT_EQ(SDLRenderer::Instance().screen, SDL_GetVideoSurface());
    EXPECT_FALSE(ScreenConverter::IsGameLayout(
        *Surface(1, 1, 0x3FF00000, 0x000FFC00, 0x000003FF, 0)->format));
    EXPECT_FALSE(ScreenConverter::IsGameLayout(
        *Surface(1, 1, 0x000000FF, 0x0000FF00, 0x00FF0000, 0)->format));
}

struct DeepLayout {
    const char* name;
    Uint32 masks[4];  // red, green, blue, alpha
    int shifts[3];
    int bits;
};

TEST(ScreenConverterTest, DeepColourShowsEveryChannelValueAsTheGameMadeIt) {
    const DeepLayout layouts[] = {
        {"x2r10g10b10", {0x3FF00000, 0x000FFC00, 0x000003FF, 0}, {20, 10, 0}, 10},
        {"a2r10g10b10", {0x3FF00000, 0x000FFC00, 0x000003FF, 0xC0000000}, {20, 10, 0}, 10},
        {"x2b10g10r10", {0x000003FF, 0x000FFC00, 0x3FF00000, 0}, {0, 10, 20}, 10},
    };
    const SurfacePtr frame = EveryChannelValue();
    for (const DeepLayout& layout : layouts) {
        const SurfacePtr window = Surface(frame->w, frame->h, layout.masks[0], layout.masks[1],
                                          layout.masks[2], layout.masks[3]);
        ScreenConverter(*window->format).Convert(*frame, *window);
        for (int y = 0; y < frame->h; ++y) {
            for (int x = 0; x < frame->w; ++x) {
                const Uint32 game = Pixel(*frame, x, y);
                const Uint32 shown = Pixel(*window, x, y);
                const Uint32 expected[3] = {game >> 16 & 0xFF, game >> 8 & 0xFF, game & 0xFF};
                for (int c = 0; c < 3; ++c) {
                    ASSERT_EQ(ReadBack(shown, layout.masks[c], layout.shifts[c], layout.bits),
                              expected[c])
                        << layout.name << " pixel " << x << "," << y << " channel " << c;
                }
                ASSERT_EQ(shown & layout.masks[3], layout.masks[3]) << layout.name;
            }
        }
    }
}

// Where SDL can convert (8 bits a channel in another order), the converter does as SDL does.
TEST(ScreenConverterTest, BlueFirstMatchesSdlsOwnBlit) {
    const SurfacePtr frame = EveryChannelValue();
    const SurfacePtr ours = Surface(frame->w, frame->h, 0x000000FF, 0x0000FF00, 0x00FF0000, 0);
    const SurfacePtr sdls = Surface(frame->w, frame->h, 0x000000FF, 0x0000FF00, 0x00FF0000, 0);
    ScreenConverter(*ours->format).Convert(*frame, *ours);
    ASSERT_EQ(SDL_BlitSurface(frame.get(), nullptr, sdls.get(), nullptr), 0);
    for (int y = 0; y < frame->h; ++y) {
        for (int x = 0; x < frame->w; ++x) {
            ASSERT_EQ(Pixel(*ours, x, y), Pixel(*sdls, x, y)) << x << "," << y;
        }
    }
}
}  // namespace
