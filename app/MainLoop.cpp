/*
 * Runs the passes of the game: RunPassWork updates and draws first and handles waiting events
 * afterwards, so a click affects the next pass's frame at the earliest. Mouse events reach the
 * board only while playing; on the title screen a button release starts play instead.
 * WaitForNextPass then paces the loop. gameBoard must exist before the first event, because the
 * debug keys use it in every state.
 */
#include <cstdio>

#include "algorithm/AlgorithmHelper.h"
#include "app/Application.h"
#include "audio/SDLAudio.h"
#include "board/GameBoard.h"

namespace {
constexpr float kFocusedVolume = 0.8f;
constexpr float kUnfocusedVolume = 0.0f;
constexpr float kGoVolume = 0.8f;

// True while the focused volume is the last one set here, so the mixer is called only when focus
// changes. It starts false: the first focused pass sets 0.8, and a start without focus sets
// nothing.
bool focusVolumeApplied = false;
Uint32 backgroundVariant = 0;  // palette number the debug keys n and m rebuild with
Uint32 lastPassTicks = 0;

void StartPlay() {
    AppState = Playing;
    SDLAudio::Instance().SetMusic("Music3");
    SDLAudio::Instance().PlaySound("Go", kGoVolume);
}

std::int32_t Widened(Uint16 coordinate) {
    return static_cast<std::int32_t>(coordinate);
}
}  // namespace

void HandleDebugKey(SDLKey key) {
    switch (key) {
        case SDLK_b:
            gameBoard->freezePalette = !gameBoard->freezePalette;
            break;
        case SDLK_h:
            gameBoard->hideJewels = !gameBoard->hideJewels;
            break;
        case SDLK_p:
            gameBoard->paused = !gameBoard->paused;
            break;
        case SDLK_n:
            // Builds with the current number, then advances it: after the first n builds 0, m
            // builds 1 on every press until n is pressed again.
            gameBoard->BuildBackground(backgroundVariant++);
            break;
        case SDLK_m:
            gameBoard->BuildBackground(backgroundVariant);
            break;
        case SDLK_c:
            std::printf("\n\n\n");
            AlgorithmHelper::CountJewelMoves(gameBoard->objects);
            std::printf("\n\n\n");
            break;
        case SDLK_r:
            std::printf("\nReset!!\n\n");
            AlgorithmHelper::DealNewBoard(gameBoard->objects);
            break;
        default:
            break;
    }
}

bool DispatchEvent(const SDL_Event& event) {
    const bool playing = AppState == Playing;
    switch (event.type) {
        case SDL_KEYDOWN:
            HandleDebugKey(event.key.keysym.sym);
            break;
        case SDL_MOUSEMOTION:
            if (playing) gameBoard->OnMouseMove(Widened(event.motion.x), Widened(event.motion.y));
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (playing) gameBoard->OnMouseDown(Widened(event.button.x), Widened(event.button.y));
            break;
        case SDL_MOUSEBUTTONUP:
            // Any button, the wheel included, leaves the title screen; that release goes no
            // further.
            if (playing) {
                gameBoard->OnMouseUp(Widened(event.button.x), Widened(event.button.y));
            } else if (AppState == Title) {
                StartPlay();
            }
            break;
        case SDL_QUIT:
            return false;
        default:
            break;
    }
    return true;
}

void ApplyFocusVolume(Uint8 appState) {
    const bool focused = (appState & SDL_APPINPUTFOCUS) != 0;
    if (!focused && focusVolumeApplied) {
        SDLAudio::Instance().SetGlobalVolume(kUnfocusedVolume);
        focusVolumeApplied = false;
    }
    if (focused && !focusVolumeApplied) {
        SDLAudio::Instance().SetGlobalVolume(kFocusedVolume);
        focusVolumeApplied = true;
    }
}

bool RunPassWork() {
    if (AppState == Playing) gameBoard->Update();
    DrawFrame();

    SDL_PumpEvents();
    for (SDL_Event event; SDL_PollEvent(&event);) {
        // A close request ends the pass at once, skipping the events still queued, the hover and
        // the volume.
        if (!DispatchEvent(event)) return false;
    }

    // The board hears where the pointer is once a pass, even when it does not move.
    if (AppState == Playing && (SDL_GetAppState() & SDL_APPMOUSEFOCUS) != 0) {
        int x = 0;
        int y = 0;
        SDL_GetMouseState(&x, &y);
        gameBoard->OnMouseMove(x, y);
    }
    ApplyFocusVolume(SDL_GetAppState());
    return true;
}

// With lastPass 4 ticks before the wrap, now = 7 gives 11 and keeps waiting; now = 8 gives 12 and
// ends the wait.
bool PassTimeRemains(Uint32 now, Uint32 lastPass) {
    // Unsigned difference: correct across the tick counter's wrap.
    return now - lastPass < kPassMs;
}

void WaitForNextPass() {
    do {
        SDL_Delay(1);
    } while (PassTimeRemains(SDL_GetTicks(), lastPassTicks));
    // Taken after the sleep, so the next pass's own work counts toward its 12 ms and a late pass
    // is not made up for.
    lastPassTicks = SDL_GetTicks();
}
