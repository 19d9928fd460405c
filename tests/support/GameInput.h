/*
 * Builds SDL events by hand and queues them, to be handled when the game next reads its events.
 * Queued mouse events leave SDL_GetMouseState as it was, so a test that needs the pointer itself
 * moved has to warp the mouse.
 */
#pragma once

#include <SDL.h>

// Input for the running game, put in SDL's event queue as the window system would put it.

inline void PushMouseButton(Uint8 type, Uint8 button, int x, int y) {
    SDL_Event event = {};
    event.type = type;
    event.button.type = type;
    event.button.button = button;
    event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.button.x = static_cast<Uint16>(x);
    event.button.y = static_cast<Uint16>(y);
    SDL_PushEvent(&event);
}

inline void PushClick(int x, int y) {
    // Press goes before release, as the queue keeps their order.
    PushMouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, x, y);
    PushMouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, x, y);
}

inline void PushMotion(int x, int y) {
    SDL_Event event = {};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = static_cast<Uint16>(x);
    event.motion.y = static_cast<Uint16>(y);
    SDL_PushEvent(&event);
}

inline void PushKey(SDLKey key) {
    SDL_Event event = {};
    event.type = SDL_KEYDOWN;
    event.key.state = SDL_PRESSED;
    event.key.keysym.sym = key;
    SDL_PushEvent(&event);
}
