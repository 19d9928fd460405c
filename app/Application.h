#pragma once

#include <SDL.h>

#include <cstdint>

// Which screen the game shows. It moves from Title to Playing once and never back.
enum AppStateValue : std::int32_t { Starting = 0, Title = 1, Playing = 2 };
extern AppStateValue AppState;

constexpr Uint32 kPassMs = 12;  // at most ~83 passes a second; animation counts passes

// Start-up: renderer, window, images and font, the board, pointer, audio and title music.
// Ends the process with status 1 when there is no screen to draw on.
int Init();

// One pass of the main loop without its pacing: update, draw, events, hover, focus volume.
// Returns false once the window has been closed.
bool RunPassWork();
// Sleeps in 1 ms steps until kPassMs have passed since the previous pass.
void WaitForNextPass();
// True while the pass started at lastPassTicks must keep waiting at tick count now.
bool PassTimeRemains(Uint32 now, Uint32 lastPassTicks);

// Follows keyboard focus with the global volume; appState holds SDL's application-state bits.
void ApplyFocusVolume(Uint8 appState);
// Handles one event as the main loop does; returns false for the close request.
bool DispatchEvent(const SDL_Event& event);
void HandleDebugKey(SDLKey key);

int DrawFrame();
void LoadPointerImages();
void DrawMousePointer(bool overButton);
