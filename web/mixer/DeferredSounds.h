#pragma once

// The page decodes the game's Ogg sound effects after its first frame instead of before it:
// start-up holds the page blank until it returns, and decoding two dozen effects was the larger
// part of it. The linker hands the game's calls to Mix_LoadWAV_RW, Mix_PlayChannelTimed and
// Mix_FreeChunk to DeferredSounds.cpp (--wrap). A load keeps the file's bytes and returns an
// empty chunk at once; the page's idle time then decodes the chunks one by one in load order,
// and a chunk played before its turn is decoded there and then. SDL_mixer decodes each from the
// file's own bytes either way, so the samples are those of a load at start-up.
#ifdef __cplusplus
extern "C" {
#endif

// Decodes the oldest chunk still waiting, if any; the page's idle time calls it.
void DecodeNextSound(void);

// Chunks loaded but not decoded yet; the page's tests read it.
int SoundsWaiting(void);

#ifdef __cplusplus
}
#endif
