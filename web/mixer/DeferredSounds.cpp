#include "DeferredSounds.h"

#include <SDL_mixer.h>
#include <emscripten.h>

#include <algorithm>
#include <cstdio>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "LateFiles.h"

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
    std::string lateFile;  // a late file's path: its bytes are read once it has arrived
};

// What the game holds as a Mix_Music*: the three music calls it makes come here, and only
// SDL_mixer's own music, once loaded, goes on to SDL_mixer.
struct Song {
    std::vector<Uint8> file;      // the song's file, until it is loaded
    std::string lateFile;         // a late file's path: its bytes are read once it has arrived
    Mix_Music* loaded = nullptr;  // null until loaded, and after a load that failed
};

std::deque<Song*> waitingSongs;  // in load order, and loaded before the effects
std::deque<WaitingEffect> waitingEffects;
bool idleCallRequested = false;

// A song played while its file is late starts when the file arrives, unless other music has
// been played or freed meanwhile.
Song* songOnArrival = nullptr;
int songOnArrivalLoops = 0;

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

std::vector<Uint8> ReadFile(const std::string& path) {
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    if (file == nullptr) return {};
    std::vector<Uint8> bytes = ReadToEnd(file);
    SDL_RWclose(file);
    return bytes;
}

// SDL_mixer decodes the kept bytes into a chunk of its own, whose samples the waiting chunk
// takes over; the volume the game has set on the waiting chunk stays. A file that does not
// decode leaves the chunk empty: it plays nothing, as a failed load would.
void Decode(WaitingEffect& effect) {
    if (!effect.lateFile.empty()) effect.file = ReadFile(effect.lateFile);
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
    if (!TakeOffWaiting(song)) return;
    if (!song->lateFile.empty()) song->file = ReadFile(song->lateFile);
    song->loaded = LoadFromMemory(song->file);
}

bool Late(const Song* song) {
    return LateFiles::Pending(song->lateFile.c_str());
}

// The oldest waiting song whose file is here, else null.
Song* NextSongToLoad() {
    const auto song = std::find_if_not(waitingSongs.begin(), waitingSongs.end(), Late);
    return song == waitingSongs.end() ? nullptr : *song;
}

std::deque<WaitingEffect>::iterator FindWaiting(const Mix_Chunk* chunk) {
    return std::find_if(waitingEffects.begin(), waitingEffects.end(),
                        [chunk](const WaitingEffect& effect) { return effect.chunk == chunk; });
}

// An effect whose late file has not arrived yet plays as silence and waits on.
void DecodeIfWaiting(const Mix_Chunk* chunk) {
    const auto waiting = FindWaiting(chunk);
    if (waiting == waitingEffects.end() || LateFiles::Pending(waiting->lateFile.c_str())) return;
    Decode(*waiting);
    waitingEffects.erase(waiting);
}

// The oldest waiting effect whose file is here.
std::deque<WaitingEffect>::iterator NextEffectToDecode() {
    return std::find_if(
        waitingEffects.begin(), waitingEffects.end(), [](const WaitingEffect& effect) {
            return effect.lateFile.empty() || !LateFiles::Pending(effect.lateFile.c_str());
        });
}

bool SomethingToDecode() {
    return NextSongToLoad() != nullptr || NextEffectToDecode() != waitingEffects.end();
}

void RequestIdleDecoding() {
    if (idleCallRequested || !SomethingToDecode()) return;
    idleCallRequested = true;
    CallWhenIdle();
}

// Once late files are in: the song played meanwhile starts, and the idle loading goes on with
// the songs and effects that came.
void WhenLateFilesArrive() {
    if (songOnArrival != nullptr && !Late(songOnArrival)) {
        Song* song = songOnArrival;
        songOnArrival = nullptr;
        LoadIfWaiting(song);
        if (song->loaded != nullptr) __real_Mix_PlayMusic(song->loaded, songOnArrivalLoops);
    }
    RequestIdleDecoding();
}
}  // namespace

extern "C" {
void DecodeNextSound(void) {
    if (Song* song = NextSongToLoad()) {
        LoadIfWaiting(song);
    } else if (const auto effect = NextEffectToDecode(); effect != waitingEffects.end()) {
        Decode(*effect);
        waitingEffects.erase(effect);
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

// An Ogg file, or a late file, loaded while the mixer is open waits; anything else is
// SDL_mixer's at once, with its own checks and error texts.
Mix_Chunk* __wrap_Mix_LoadWAV_RW(SDL_RWops* source, int freeSource) {
    if (source == nullptr || !MixerOpen()) return __real_Mix_LoadWAV_RW(source, freeSource);
    std::string lateFile = LateFiles::PendingPathOf(source);
    if (lateFile.empty() && !StartsAsOgg(source)) return __real_Mix_LoadWAV_RW(source, freeSource);
    auto* chunk = static_cast<Mix_Chunk*>(SDL_calloc(1, sizeof(Mix_Chunk)));
    if (chunk == nullptr) return __real_Mix_LoadWAV_RW(source, freeSource);
    chunk->volume = MIX_MAX_VOLUME;
    if (lateFile.empty()) {
        waitingEffects.push_back({chunk, ReadToEnd(source), {}});
    } else {
        waitingEffects.push_back({chunk, {}, std::move(lateFile)});
        LateFiles::WhenArrived(WhenLateFilesArrive);
    }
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
    auto* song = new Song{{}, {}, loaded};
    if (waits) {
        song->lateFile = LateFiles::PendingPathOf(source);
        if (song->lateFile.empty()) {
            song->file = ReadToEnd(source);
        } else {
            LateFiles::WhenArrived(WhenLateFilesArrive);
        }
        if (freeSource) SDL_RWclose(source);
        waitingSongs.push_back(song);
        RequestIdleDecoding();
    }
    return reinterpret_cast<Mix_Music*>(song);
}

// A song played before its turn is loaded there and then, or once it has arrived if its file is
// late. One that failed to load plays nothing and leaves the music that is playing, as the game
// does with a song it has none of.
int __wrap_Mix_PlayMusic(Mix_Music* music, int loops) {
    auto* song = reinterpret_cast<Song*>(music);
    if (song == nullptr) return __real_Mix_PlayMusic(nullptr, loops);
    if (Late(song)) {
        songOnArrival = song;
        songOnArrivalLoops = loops;
        return 0;
    }
    songOnArrival = nullptr;
    LoadIfWaiting(song);
    return song->loaded != nullptr ? __real_Mix_PlayMusic(song->loaded, loops) : -1;
}

void __wrap_Mix_FreeMusic(Mix_Music* music) {
    auto* song = reinterpret_cast<Song*>(music);
    if (song == nullptr) return;
    TakeOffWaiting(song);
    if (song == songOnArrival) songOnArrival = nullptr;
    __real_Mix_FreeMusic(song->loaded);
    delete song;
}
}
