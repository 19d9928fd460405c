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
Mix_Music* __real_Mix_LoadMUSType_RW(SDL_RWops* source, Mix_MusicType type, int freeSource);
int __real_Mix_PlayMusic(Mix_Music* music, int loops);
void __real_Mix_FreeMusic(Mix_Music* music);
}

namespace {
constexpr Uint8 kOggMagic[] = {'O', 'g', 'g', 'S'};
constexpr int kReadBlockBytes = 16384;

struct WaitingEffect {
    Mix_Chunk* chunk;  // empty until decoded: it plays as silence and takes volume settings
    std::vector<Uint8> file;
};

// What the game holds as a Mix_Music*: the three music calls it makes come here, and only
// SDL_mixer's own music, once loaded, goes on to SDL_mixer.
struct Song {
    std::vector<Uint8> file;      // the song's file, until it is loaded
    Mix_Music* loaded = nullptr;  // null until loaded, and after a load that failed
};

std::deque<Song*> waitingSongs;  // in load order, and loaded before the effects
std::deque<WaitingEffect> waitingEffects;
bool idleCallRequested = false;

// After the frame being drawn, when the page next has nothing to do (at once where the browser
// cannot tell); a hidden page waits. Node.js, where the checks run, has no frames: there a sound
// waits until it is played.
// The JavaScript inside keeps its own layout.
// clang-format off
EM_JS(void, CallWhenIdle, (), {
    if (typeof requestAnimationFrame !== 'function') return;
    const whenIdle = self.requestIdleCallback || ((work) => setTimeout(work, 0));
    requestAnimationFrame(() => whenIdle(() => _DecodeWhenIdle()));
});
// clang-format on

bool MixerOpen() {
    return Mix_QuerySpec(nullptr, nullptr, nullptr) != 0;
}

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
void Decode(WaitingEffect& effect) {
    SDL_RWops* bytes = SDL_RWFromConstMem(effect.file.data(), static_cast<int>(effect.file.size()));
    Mix_Chunk* decoded = __real_Mix_LoadWAV_RW(bytes, /*freesrc=*/1);
    if (decoded == nullptr) return;
    effect.chunk->abuf = decoded->abuf;
    effect.chunk->alen = decoded->alen;
    effect.chunk->allocated = decoded->allocated;
    SDL_free(decoded);
}

// False when the song was not waiting.
bool TakeOffWaiting(const Song* song) {
    const auto waiting = std::find(waitingSongs.begin(), waitingSongs.end(), song);
    if (waiting == waitingSongs.end()) return false;
    waitingSongs.erase(waiting);
    return true;
}

// The song's file, read whole when the game loaded it, is loaded from memory: the module player
// reads a file in many small reads and seeks, and each one from the page's file system is a
// call out to JavaScript.
Mix_Music* LoadFromMemory(std::vector<Uint8>& file) {
    SDL_RWops* memory = SDL_RWFromConstMem(file.data(), static_cast<int>(file.size()));
    // Reads the module whole; the stream stays ours.
    Mix_Music* music = __real_Mix_LoadMUSType_RW(memory, MUS_NONE, /*freesrc=*/0);
    SDL_RWclose(memory);
    std::vector<Uint8>().swap(file);
    return music;
}

void LoadIfWaiting(Song* song) {
    if (TakeOffWaiting(song)) song->loaded = LoadFromMemory(song->file);
}

std::deque<WaitingEffect>::iterator FindWaiting(const Mix_Chunk* chunk) {
    return std::find_if(waitingEffects.begin(), waitingEffects.end(),
                        [chunk](const WaitingEffect& effect) { return effect.chunk == chunk; });
}

void DecodeIfWaiting(const Mix_Chunk* chunk) {
    const auto waiting = FindWaiting(chunk);
    if (waiting == waitingEffects.end()) return;
    Decode(*waiting);
    waitingEffects.erase(waiting);
}

void RequestIdleDecoding() {
    if (idleCallRequested || SoundsWaiting() == 0) return;
    idleCallRequested = true;
    CallWhenIdle();
}
}  // namespace

extern "C" {
void DecodeNextSound(void) {
    if (!waitingSongs.empty()) {
        LoadIfWaiting(waitingSongs.front());
    } else if (!waitingEffects.empty()) {
        Decode(waitingEffects.front());
        waitingEffects.pop_front();
    }
}

EMSCRIPTEN_KEEPALIVE int SoundsWaiting(void) {
    return static_cast<int>(waitingSongs.size() + waitingEffects.size());
}

EMSCRIPTEN_KEEPALIVE void DecodeWhenIdle(void) {
    idleCallRequested = false;
    DecodeNextSound();
    RequestIdleDecoding();
}

// An Ogg file loaded while the mixer is open waits; anything else is SDL_mixer's at once,
// with its own checks and error texts.
Mix_Chunk* __wrap_Mix_LoadWAV_RW(SDL_RWops* source, int freeSource) {
    if (source == nullptr || !MixerOpen() || !StartsAsOgg(source)) {
        return __real_Mix_LoadWAV_RW(source, freeSource);
    }
    auto* chunk = static_cast<Mix_Chunk*>(SDL_calloc(1, sizeof(Mix_Chunk)));
    if (chunk == nullptr) return __real_Mix_LoadWAV_RW(source, freeSource);
    chunk->volume = MIX_MAX_VOLUME;
    waitingEffects.push_back({chunk, ReadToEnd(source)});
    if (freeSource) SDL_RWclose(source);
    RequestIdleDecoding();
    return chunk;
}

int __wrap_Mix_PlayChannelTimed(int channel, Mix_Chunk* chunk, int loops, int ticks) {
    DecodeIfWaiting(chunk);
    return __real_Mix_PlayChannelTimed(channel, chunk, loops, ticks);
}

void __wrap_Mix_FreeChunk(Mix_Chunk* chunk) {
    const auto waiting = FindWaiting(chunk);
    if (waiting != waitingEffects.end()) waitingEffects.erase(waiting);
    __real_Mix_FreeChunk(chunk);
}

// A song loaded from an open file while the mixer is open waits, read whole; the game has
// cleared the error text as SDL_mixer's own load clears it. Any other is loaded by SDL_mixer at
// once, with its own checks and error texts.
Mix_Music* __wrap_Mix_LoadMUSType_RW(SDL_RWops* source, Mix_MusicType type, int freeSource) {
    const bool waits = source != nullptr && MixerOpen();
    Mix_Music* loaded = waits ? nullptr : __real_Mix_LoadMUSType_RW(source, type, freeSource);
    if (!waits && loaded == nullptr) return nullptr;
    auto* song = new Song{{}, loaded};
    if (waits) {
        song->file = ReadToEnd(source);
        if (freeSource) SDL_RWclose(source);
        waitingSongs.push_back(song);
        RequestIdleDecoding();
    }
    return reinterpret_cast<Mix_Music*>(song);
}

// A song played before its turn is loaded there and then. One that failed to load plays
// nothing and leaves the music that is playing, as the game does with a song it has none of.
int __wrap_Mix_PlayMusic(Mix_Music* music, int loops) {
    auto* song = reinterpret_cast<Song*>(music);
    if (song == nullptr) return __real_Mix_PlayMusic(nullptr, loops);
    LoadIfWaiting(song);
    return song->loaded != nullptr ? __real_Mix_PlayMusic(song->loaded, loops) : -1;
}

void __wrap_Mix_FreeMusic(Mix_Music* music) {
    auto* song = reinterpret_cast<Song*>(music);
    if (song == nullptr) return;
    TakeOffWaiting(song);
    __real_Mix_FreeMusic(song->loaded);
    delete song;
}
}
