#pragma once

#include <SDL.h>
#include <SDL_mixer.h>

#include <map>
#include <string>
#include <string_view>

// A sound may start again only when more than this has passed since it last started.
constexpr Uint32 kSoundRepeatGuardMs = 20;

// True when a sound last started at lastStart (0 = never) must stay quiet at tick count now.
// Tick counts are unsigned, so the comparison survives the counter's wrap.
bool RepeatGuardBlocks(Uint32 lastStart, Uint32 now);

// The one gateway to sound: the mixer, the music and sample registries, and the volume that
// follows keyboard focus.
class SDLAudio {
public:
    static SDLAudio& Instance();

    void Init();
    void AddMusicFile(const char* name, const char* fileName);
    void AddSoundFile(const char* name, const char* fileName);
    void PlaySound(const char* name, float relativeVolume);
    void SetMusic(const char* name);
    void SetGlobalVolume(float v);

    Mix_Chunk* GetSound(std::string_view name) const;
    Mix_Music* GetMusic(std::string_view name) const;

    std::map<std::string, Mix_Chunk*, std::less<>> sounds;
    std::map<std::string, Mix_Music*, std::less<>> music;
    std::map<std::string, Uint32, std::less<>> lastPlayed;
    float volume = 0.8f;  // the focused value, until focus says otherwise

private:
    SDLAudio() = default;
};
