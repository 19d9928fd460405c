#pragma once

#include <SDL.h>

#include <filesystem>
#include <string>
#include <vector>

// The game's music and sound tables as the tests expect them: name and resource file name.
struct ExpectedResource {
    const char* name;
    const char* fileName;
};
extern const std::vector<ExpectedResource> kExpectedMusic;
extern const std::vector<ExpectedResource> kExpectedSounds;

// The tone every scratch file holds: 16-bit mono PCM at the mixer's rate, so it mixes unconverted.
constexpr int kToneRateHz = 22050;
constexpr int kToneHz = 440;
constexpr int kToneMs = 150;
constexpr Sint16 kToneAmplitude = 16000;  // about half of full scale
constexpr int kToneFrames = kToneRateHz * kToneMs / 1000;

// Writes the tone as a WAV file, which the mixer loads both as a sample and as music.
void WriteToneWav(const std::filesystem::path& file);

// A throwaway folder whose Resources folder holds the tone under every file name of the two
// tables; removed with the object.
class ScratchResources {
public:
    ScratchResources();
    ~ScratchResources();
    ScratchResources(const ScratchResources&) = delete;
    ScratchResources& operator=(const ScratchResources&) = delete;

    const std::filesystem::path& Folder() const { return folder; }

private:
    std::filesystem::path folder;
};

// Runs SDLAudio::Init with folder as working directory, as the game runs beside its Resources,
// and returns what it logged.
std::string InitAudioIn(const std::filesystem::path& folder);
