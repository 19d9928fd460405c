// The game on a web page. A page must not block, so the browser's frame callback drives the
// passes: at each frame it runs every pass that the desktop's pacing rule has made due since the
// last one, so the game keeps its 83 passes a second whatever the display's frame rate, and then
// puts the last screen drawn on the page. Only that last pass draws pixels. Each pass reads the
// clock at its own time, as on the desktop, however late in the frame it runs.
#include <emscripten.h>

#include <cstdio>

#include "app/Application.h"

// The page's video driver: puts the screen on the canvas if a pass has drawn it since last time.
extern "C" void BrowserPresent();
// The page's SDL clock: held at a pass's own time while the pass runs, then running again.
extern "C" void SDL_HoldTicks(Uint32 ticks);
extern "C" void SDL_ReleaseTicks();

namespace {
// After a pause longer than this (a hidden page gets no frames) play resumes where it stopped
// instead of racing through the passes it missed.
constexpr Uint32 kLongestCatchUpMs = 100;

Uint32 lastPassTicks = 0;
unsigned passCount = 0;

// A pass whose picture the next pass of the same browser frame replaces before the page shows
// it. Its drawing is clipped to nothing; all else runs, the animations that count drawn frames
// included, so the game goes on exactly as on the desktop.
bool RunUnseenPass() {
    SDL_Rect nothing = {0, 0, 0, 0};
    SDL_SetClipRect(SDL_GetVideoSurface(), &nothing);
    const bool goOn = RunPassWork();
    SDL_SetClipRect(SDL_GetVideoSurface(), nullptr);  // the whole screen, as the game keeps it
    return goOn;
}

void RunDuePasses() {
    const Uint32 now = SDL_GetTicks();
    if (now - lastPassTicks > kLongestCatchUpMs) lastPassTicks = now - kPassMs;
    while (!PassTimeRemains(now, lastPassTicks)) {
        lastPassTicks += kPassMs;
        ++passCount;
        const bool lastOfFrame = PassTimeRemains(now, lastPassTicks);
        // The pass's own time, when the desktop would have run it: the sounds' repeat guard and
        // all else that reads the clock in a pass see the passes of one frame 12 ms apart.
        SDL_HoldTicks(lastPassTicks);
        const bool goOn = lastOfFrame ? RunPassWork() : RunUnseenPass();
        SDL_ReleaseTicks();
        if (!goOn) {
            emscripten_cancel_main_loop();
            return;
        }
    }
    BrowserPresent();
}
}  // namespace

// Passes run so far, for the page's measurements.
extern "C" EMSCRIPTEN_KEEPALIVE unsigned BrowserPassCount() {
    return passCount;
}

int main() {
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    Init();
    // The first pass is due at once, as on the desktop, where it follows Init directly.
    lastPassTicks = SDL_GetTicks() - kPassMs;
    emscripten_set_main_loop(RunDuePasses, 0, /*simulate_infinite_loop=*/0);
    return 0;
}
