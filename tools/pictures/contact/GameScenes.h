#pragma once

#include <SDL/SDL.h>

#include <string>

// Pictures of the game's screens, composed from the generated files the way the game
// composes its frames: the same blits, the same tint, the same order.

// Holds every picture that the scenes use, loaded from a Resources folder with SDL_image.
struct GamePictures {
    SDL_Surface* title = nullptr;
    SDL_Surface* window = nullptr;
    SDL_Surface* tiles = nullptr;
    SDL_Surface* cursor = nullptr;
    SDL_Surface* jewels = nullptr;
    SDL_Surface* dialog = nullptr;
    SDL_Surface* hintGlow = nullptr;
    SDL_Surface* arrow = nullptr;
    SDL_Surface* hand = nullptr;
    SDL_Surface* icon = nullptr;

    // False, with a message on standard error, when any file fails to load.
    bool Load(const std::string& dir);
};

struct Tint {
    float red;
    float green;
    float blue;
};

// A 32-bit surface without alpha, laid out as the game's screen.
SDL_Surface* NewScreen(int width, int height);

// The title screen with the game's two texts and underline, and the arrow pointer.
void ComposeTitle(const GamePictures& pictures, const std::string& fontPath, SDL_Surface* screen);

// A board in play: background from tile pair `pair` under the tint, a selected jewel with
// the cursor, a hovered jewel, a shrinking one; with pointerOnHint the hint glows under the
// hand pointer, otherwise the arrow rests on the board.
void ComposeBoard(const GamePictures& pictures, int pair, const Tint& tint, bool pointerOnHint,
                  SDL_Surface* screen);

// The background tile pair `pair` under a tint, side by side.
SDL_Surface* TintedTilePair(const GamePictures& pictures, int pair, const Tint& tint);
