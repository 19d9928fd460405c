#pragma once

// The page loads the game's music and decodes its Ogg sound effects after its first frame
// instead of before it: start-up holds the page blank until it returns, and the loads were the
// larger part of it. The linker hands the game's calls to Mix_LoadWAV_RW, Mix_PlayChannelTimed,
// Mix_FreeChunk, Mix_LoadMUSType_RW, Mix_PlayMusic and Mix_FreeMusic to DeferredSounds.cpp
// (--wrap).
// - A load keeps the effect's bytes, or the song's file, and returns at once: an empty
//   chunk, or a handle of its own for the song (the game hands its songs to those three calls
//   only, so SDL_mixer never sees one).
// - The page's idle time then loads them one by one in load order, the songs first, and one
//   played before its turn is loaded there and then.
// - A song or effect whose file reaches the page late (web/late/LateFiles.h) waits for it: its
//   load comes after the file's arrival, and so does a song's start if the game plays it before.
// SDL_mixer loads each from the same bytes either way, so the samples are those of a load at
// start-up.
#ifdef __cplusplus
extern "C" {
#endif

// Loads the oldest song whose file is here, else decodes the oldest effect, still waiting; the
// page's idle time calls it.
void DecodeNextSound(void);

// Songs and effects loaded but not decoded yet; the page's tests read it.
int SoundsWaiting(void);

#ifdef __cplusplus
}
#endif
