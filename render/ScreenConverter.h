#pragma once

#include <SDL.h>

#include <array>

// The game composes every frame in 32-bit pixels of 8 bits a channel, 0x00RRGGBB, the layout
// of the common 24-bit X screen. A window of 32-bit pixels laid out otherwise, above all a
// deep-colour screen of 10 bits a channel, is out of SDL 1.2's reach: its pixel formats hold at
// most 8 bits a channel (a 10-bit channel's loss comes out as 8 - 10 = 254 in an unsigned byte),
// so every colour it maps or blits into such a window is black. This converts a composed frame
// into any 32-bit layout, each channel widened or narrowed to its own bits.
class ScreenConverter {
public:
    // True when surfaces of this format take the game's pixels as they are.
    static bool IsGameLayout(const SDL_PixelFormat& format);
    // A surface of the game's layout to compose frames in; null with SDL's error if it fails.
    static SDL_Surface* CreateGameSurface(int width, int height);

    // For a 32-bit target format.
    explicit ScreenConverter(const SDL_PixelFormat& target);

    // The whole of `from` (the game's layout) into `to` (the target's), of the same size.
    void Convert(const SDL_Surface& from, SDL_Surface& to) const;

private:
    // Each 8-bit channel value as the target's bits, in place.
    std::array<Uint32, 256> red{};
    std::array<Uint32, 256> green{};
    std::array<Uint32, 256> blue{};
    Uint32 opaque = 0;  // the target's alpha bits, all set
};
