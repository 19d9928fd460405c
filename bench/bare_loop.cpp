// The least an SDL 1.2 game with our pacing can cost: a 640 x 480 x 32 window cleared and
// presented every pass, events drained, passes at least 12 ms apart in 1 ms sleeps. The
// idle-CPU script sets the game against it. Runs until the window is closed or the process
// is asked to end.

#include <SDL.h>

#include <cstdio>

namespace {
constexpr int kWidth = 640;     // pixels, as the game's window
constexpr int kHeight = 480;    // pixels
constexpr int kDepth = 32;      // bits per pixel
constexpr Uint32 kPassMs = 12;  // the game's pacing

bool DrainEvents() {
    SDL_PumpEvents();
    for (SDL_Event event; SDL_PollEvent(&event);) {
        if (event.type == SDL_QUIT) return false;
    }
    return true;
}

void WaitForNextPass(Uint32& lastPassTicks) {
    do {
        SDL_Delay(1);
    } while (SDL_GetTicks() - lastPassTicks < kPassMs);
    lastPassTicks = SDL_GetTicks();
}
}  // namespace

int main(int, char**) {
    if (SDL_Init(SDL_INIT_VIDEO) < 0) {
        std::fprintf(stderr, "Unable to init SDL: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Surface* const screen = SDL_SetVideoMode(kWidth, kHeight, kDepth, 0);
    if (screen == nullptr) {
        std::fprintf(stderr, "Unable to set the video mode: %s\n", SDL_GetError());
        SDL_Quit();
        return 1;
    }
    SDL_WM_SetCaption("bare_loop", "bare_loop");
    Uint32 lastPassTicks = 0;
    for (bool running = true; running;) {
        SDL_FillRect(screen, nullptr, 0);
        SDL_UpdateRect(screen, 0, 0, kWidth, kHeight);
        running = DrainEvents();
        if (running) WaitForNextPass(lastPassTicks);
    }
    SDL_Quit();
    return 0;
}
