#include "DeferredSounds.h"

#include <SDL_mixer.h>
#include <emscripten.h>

#include <algorithm>
#include <deque>
#include <vector>

// SDL_mixer's own functions, under the names the linker gives them beside the wrappers below.
extern "C" {
Mix_Chunk* __real_Mix_LoadWAV_RW(SDL_RWops* source, int freeSource);
int __real_Mix_PlayChannelTimed(int channel, Mix_Chunk* chunk, int loops, int ticks);
void __real_Mix_FreeChunk(Mix_Chunk* chunk);
}

namespace {
constexpr Uint8 kOggMagic[] = {'O', 'g', 'g', 'S'};
constexpr int kReadBlockBytes = 16384;

struct WaitingSound {
    Mix_Chunk* chunk;  // empty until decoded: it plays as silence and takes volume settings
    std::vector<Uint8> file;
};

std::deque<WaitingSound> waiting;  // in load order
bool idleCallRequested = false;

// After the frame being drawn, when the page next has nothing to do (at once where the browser
// cannot tell); a hidden page waits. Node.js, where the checks run, has no frames: there a sound
// waits until it is played.
EM_JS(void, CallWhenIdle, (), {
    if (typeof requestAnimationFrame !== 'function') return;
    const whenIdle = self.requestIdleCallback || ((work) => setTimeout(work, 0));
    requestAnimationFrame(() => whenIdle(() => _DecodeWhenIdle()));
});

bool StartsAsOgg(SDL_RWops* source) {
    const int start = SDL_RWtell(source);
    Uint8 magic[sizeof kOggMagic] = {};
    const bool ogg = SDL_RWread(source, magic, sizeof magic, 1) == 1 &&
                     std::equal(magic, magic + sizeof magic, kOggMagic);
    SDL_RWseek(source, start, RW_SEEK_SET);
    return ogg;
}

std::vector<Uint8> ReadToEnd(SDL_RWops* source) {
    std::vector<Uint8> bytes;
    Uint8 block[kReadBlockBytes];
    for (int got; (got = SDL_RWread(source, block, 1, sizeof block)) > 0;) {
        bytes.insert(bytes.end(), block, block + got);
    }
    return bytes;
}

// SDL_mixer decodes the kept bytes into a chunk of its own, whose samples the waiting chunk
// takes over; the volume the game has set on the waiting chunk stays. A file that does not
// decode leaves the chunk empty: it plays nothing, as a failed load would.
void Decode(WaitingSound& sound) {
    SDL_RWops* bytes = SDL_RWFromConstMem(sound.file.data(), static_cast<int>(sound.file.size()));
    Mix_Chunk* decoded = __real_Mix_LoadWAV_RW(bytes, /*freesrc=*/1);
    if (decoded == nullptr) return;
    sound.chunk->abuf = decoded->abuf;
    sound.chunk->alen = decoded->alen;
    sound.chunk->allocated = decoded->allocated;
    SDL_free(decoded);
}

std::deque<WaitingSound>::iterator FindWaiting(const Mix_Chunk* chunk) {
    return std::find_if(waiting.begin(), waiting.end(),
                        [chunk](const WaitingSound& sound) { return sound.chunk == chunk; });
}

void RequestIdleDecoding() {
    if (idleCallRequested || waiting.empty()) return;
    idleCallRequested = true;
    CallWhenIdle();
}
}  // namespace

extern "C" {
void DecodeNextSound(void) {
    if (waiting.empty()) return;
    Decode(waiting.front());
    waiting.pop_front();
}

EMSCRIPTEN_KEEPALIVE int SoundsWaiting(void) { return static_cast<int>(waiting.size()); }

EMSCRIPTEN_KEEPALIVE void DecodeWhenIdle(void) {
    idleCallRequested = false;
    DecodeNextSound();
    RequestIdleDecoding();
}

// An Ogg file loaded while the mixer is open waits; anything else is SDL_mixer's at once,
// with its own checks and error texts.
Mix_Chunk* __wrap_Mix_LoadWAV_RW(SDL_RWops* source, int freeSource) {
    if (source == nullptr || Mix_QuerySpec(nullptr, nullptr, nullptr) == 0 ||
        !StartsAsOgg(source)) {
        return __real_Mix_LoadWAV_RW(source, freeSource);
    }
    auto* chunk = static_cast<Mix_Chunk*>(SDL_calloc(1, sizeof(Mix_Chunk)));
    if (chunk == nullptr) return __real_Mix_LoadWAV_RW(source, freeSource);
    chunk->volume = MIX_MAX_VOLUME;
    waiting.push_back({chunk, ReadToEnd(source)});
    if (freeSource) SDL_RWclose(source);
    RequestIdleDecoding();
    return chunk;
}

int __wrap_Mix_PlayChannelTimed(int channel, Mix_Chunk* chunk, int loops, int ticks) {
    const auto sound = FindWaiting(chunk);
    if (sound != waiting.end()) {
        Decode(*sound);
        waiting.erase(sound);
    }
    return __real_Mix_PlayChannelTimed(channel, chunk, loops, ticks);
}

void __wrap_Mix_FreeChunk(Mix_Chunk* chunk) {
    const auto sound = FindWaiting(chunk);
    if (sound != waiting.end()) waiting.erase(sound);
    __real_Mix_FreeChunk(chunk);
}
}
