#include "audio/SDLAudio.h"

#include <cstdio>
#include <string>

#include "loading/Registry.h"
#include "loading/ResourceFile.h"

namespace {
constexpr int kMixerRateHz = 22050;  // the rate our samples and modules are made at
constexpr Uint16 kMixerFormat = AUDIO_S16LSB;
constexpr int kMixerOutputChannels = 2;  // stereo
constexpr int kMixerBufferFrames = 512;  // about 23 ms at 22050 Hz: effects follow the clicks

constexpr int kFirstFreeChannel = -1;
constexpr int kPlayOnce = 0;      // loops after the first play
constexpr int kNoTimeLimit = -1;  // ms
constexpr int kLoopForever = -1;

constexpr double kFullMixerVolume = MIX_MAX_VOLUME;  // 128
// A track starts at 0.8 of 127 of the global volume, a notch under the effects; focus changes
// later put it on the full 128 scale like the channels.
constexpr double kMusicStartScale = static_cast<double>(0.8f) * 127;

struct ResourceFile {
    const char* name;
    const char* fileName;
};

constexpr ResourceFile kMusicFiles[] = {
    {"Music1", "Resources\\1980-Autonomus.s3m"},  // title
    {"Music2", "Resources\\1981-DataJack.s3m"},   // loaded, never played
    {"Music3", "Resources\\1984-Network.s3m"},    // play
};

constexpr ResourceFile kSoundFiles[] = {
    {"BadMove", "Resources\\bad2.ogg"},
    {"Click", "Resources\\click2.ogg"},
    {"Combo2", "Resources\\combo22.ogg"},
    {"Combo3", "Resources\\combo32.ogg"},
    {"Combo4", "Resources\\combo42.ogg"},
    {"Combo5", "Resources\\combo52.ogg"},
    {"Combo6", "Resources\\combo62.ogg"},
    {"Combo7", "Resources\\combo72.ogg"},
    {"Excellent", "Resources\\excellent1.ogg"},
    {"Explode", "Resources\\explode2.ogg"},
    {"GameOver", "Resources\\gameover1.ogg"},
    {"GemOnGem", "Resources\\gemongem2.ogg"},
    {"Go", "Resources\\go1.ogg"},
    {"Goodbye", "Resources\\goodbye1.ogg"},
    {"GotSet", "Resources\\gotset2.ogg"},
    {"GotSetBig", "Resources\\gotsetbig2.ogg"},
    {"LevelUp", "Resources\\levelup1.ogg"},
    {"MenuClick", "Resources\\menuclick.ogg"},
    {"Select", "Resources\\Select.ogg"},
    {"Sidebar", "Resources\\sidebarclick2.ogg"},
    {"Warning", "Resources\\warning1.ogg"},
    {"Welcome", "Resources\\welcome1.ogg"},
    {"Whirlpool", "Resources\\whirlpool1.ogg"},
};

// level × scale as the exact product of the single-precision inputs, cut toward zero as the
// mixer's integer volumes want it.
int MixerVolume(float level, double scale) {
    return static_cast<int>(static_cast<double>(level) * scale);
}

// The mixer reads this many bytes to tell a song's format; from a shorter file it returns
// without closing the stream.
constexpr int kMusicSignatureBytes = 12;

int StreamSize(SDL_RWops* stream) {
    const int size = SDL_RWseek(stream, 0, RW_SEEK_END);
    SDL_RWseek(stream, 0, RW_SEEK_SET);
    return size;
}

// A module from a regular file, with the error text the mixer's load by file name leaves:
// cleared before the load, so that only the load's own error stays, and for anything but a
// regular file the one for a file it cannot open (see OpenRegularFile).
Mix_Music* LoadModule(const std::string& path) {
    SDL_RWops* const file = OpenRegularFile(path);
    if (file == nullptr) {
        Mix_SetError("Couldn't open '%s'", path.c_str());
        return nullptr;
    }
    const bool tooShort = StreamSize(file) < kMusicSignatureBytes;
    Mix_SetError("");
    Mix_Music* const module = Mix_LoadMUSType_RW(file, MUS_NONE, /*freesrc=*/SDL_TRUE);
    if (module == nullptr && tooShort) SDL_RWclose(file);
    if (module == nullptr && Mix_GetError()[0] == '\0') {
        Mix_SetError("Couldn't open '%s'", path.c_str());
    }
    return module;
}
}  // namespace

bool RepeatGuardBlocks(Uint32 lastStart, Uint32 now) {
    // The unsigned difference stays right when the tick counter wraps, after about 49 days.
    return lastStart != 0 && now - lastStart <= kSoundRepeatGuardMs;
}

SDLAudio& SDLAudio::Instance() {
    // Kept to the very end of the process: samples and modules are never released, and the
    // registries must outlive the mixer, which SDL shuts down at exit.
    static SDLAudio* const audio = new SDLAudio();
    return *audio;
}

void SDLAudio::Init() {
    std::printf("SDLAudio::Init()\n");
    // SDL_Init starts only the subsystems not yet running, so the renderer's video stays up.
    // Neither result matters: without a mixer every load fails and the sound log says why.
    SDL_Init(SDL_INIT_AUDIO);
    Mix_OpenAudio(kMixerRateHz, kMixerFormat, kMixerOutputChannels, kMixerBufferFrames);
    for (const ResourceFile& file : kMusicFiles) AddMusicFile(file.name, file.fileName);
    for (const ResourceFile& file : kSoundFiles) AddSoundFile(file.name, file.fileName);
}

void SDLAudio::AddMusicFile(const char* name, const char* fileName) {
    std::printf("SDLAudio::AddMusicFile(%s)\n", name);
    // A failed load is kept too: the name then plays nothing.
    Mix_Music*& entry = music[name];
    Mix_FreeMusic(entry);  // only a second load under one name finds one here
    entry = LoadModule(ResourcePath(fileName));
}

void SDLAudio::AddSoundFile(const char* name, const char* fileName) {
    std::printf("SDLAudio::AddSoundFile(%s)\n", name);
    // The mixer takes a missing stream safely: it fails the load with its own error text.
    Mix_Chunk* const chunk = Mix_LoadWAV_RW(OpenRegularFile(ResourcePath(fileName)), /*freesrc=*/1);
    // The error text is never cleared here, so a good load repeats an earlier one; it has no
    // line feed, and the next log line follows it directly.
    std::printf("%s", SDL_GetError());
    Mix_Chunk*& entry = sounds[name];
    if (entry != nullptr) Mix_FreeChunk(entry);  // only a second load under one name finds one
    entry = chunk;
}

void SDLAudio::PlaySound(const char* name, float relativeVolume) {
    const auto last = lastPlayed.find(std::string_view(name));
    if (last != lastPlayed.end() && RepeatGuardBlocks(last->second, SDL_GetTicks())) return;
    std::printf("SDLAudio::PlaySound(%s)\n", name);
    // A sample that failed to load still counts as played, so the guard acts the same.
    if (Mix_Chunk* const chunk = GetSound(name)) {
        Mix_VolumeChunk(chunk, MixerVolume(volume, relativeVolume * kFullMixerVolume));
        Mix_PlayChannelTimed(kFirstFreeChannel, chunk, kPlayOnce, kNoTimeLimit);
    }
    lastPlayed[name] = SDL_GetTicks();
}

void SDLAudio::SetMusic(const char* name) {
    std::printf("SDLAudio::SetMusic(%s)\n", name);
    Mix_VolumeMusic(MixerVolume(volume, kMusicStartScale));
    // A module that failed to load leaves the current music playing.
    if (Mix_Music* const module = GetMusic(name)) Mix_PlayMusic(module, kLoopForever);
}

void SDLAudio::SetGlobalVolume(float v) {
    std::printf("SDLAudio::SetGlobalVolume(%1.1f)\n", v);
    volume = v;
    Mix_Volume(-1, MixerVolume(v, kFullMixerVolume));  // -1: every mixing channel
    Mix_VolumeMusic(MixerVolume(volume, kFullMixerVolume));
}

Mix_Chunk* SDLAudio::GetSound(std::string_view name) const {
    return Lookup(sounds, name);
}

Mix_Music* SDLAudio::GetMusic(std::string_view name) const {
    return Lookup(music, name);
}
