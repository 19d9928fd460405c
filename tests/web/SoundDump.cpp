// Loads the game's music and sound effects through its own SDLAudio and writes each effect's
// samples, as the mixer plays them, to a file. Built for the desktop and for the browser, where
// they are loaded after the game's start-up rather than during it, so that the two can be
// compared byte for byte; in the browser every song must also play.
// Usage: sound_dump OUTPUT   (run where the game's Resources are)
#include <cstdio>

#include "audio/SDLAudio.h"

#ifdef __EMSCRIPTEN__
#include "DeferredSounds.h"

namespace {
bool Fail(const char* why) {
    std::fprintf(stderr, "sound_dump: %s\n", why);
    return false;
}

// The loads keep the files; the songs wait before the effects; whatever is played is loaded
// at once.
bool LoadAsThePageDoes(const SDLAudio& audio) {
    const int songs = static_cast<int>(audio.music.size());
    const int loaded = songs + static_cast<int>(audio.sounds.size());
    for (const auto& [name, chunk] : audio.sounds) {
        if (chunk == nullptr || chunk->alen != 0) return Fail("a sound was decoded on loading");
    }
    if (SoundsWaiting() != loaded) return Fail("not every song and sound waits to be loaded");
    DecodeNextSound();
    if (SoundsWaiting() != loaded - 1) return Fail("one idle call did not load one song");
    for (const auto& [name, chunk] : audio.sounds) {
        Mix_PlayChannelTimed(-1, chunk, 0, -1);
        Mix_HaltChannel(-1);
    }
    if (SoundsWaiting() != songs - 1) return Fail("a sound played was not decoded");
    for (const auto& [name, song] : audio.music) {
        if (Mix_PlayMusic(song, 0) != 0) return Fail("a song did not play");
        Mix_HaltMusic();
    }
    if (SoundsWaiting() != 0) return Fail("a song played was not loaded");
    return true;
}
}  // namespace
#endif

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT\n", argv[0]);
        return 2;
    }
    SDLAudio& audio = SDLAudio::Instance();
    audio.Init();
#ifdef __EMSCRIPTEN__
    if (!LoadAsThePageDoes(audio)) return 1;
#endif
    std::FILE* out = std::fopen(argv[1], "wb");
    if (out == nullptr) {
        std::perror(argv[1]);
        return 1;
    }
    bool allSound = true;
    for (const auto& [name, chunk] : audio.sounds) {
        const Uint32 length = chunk != nullptr ? chunk->alen : 0;
        if (length == 0) std::fprintf(stderr, "sound_dump: %s holds no sound\n", name.c_str());
        allSound = allSound && length > 0;
        std::fprintf(out, "%s %u\n", name.c_str(), length);
        if (length > 0) std::fwrite(chunk->abuf, 1, length, out);
    }
    return std::fclose(out) == 0 && allSound ? 0 : 1;
}
