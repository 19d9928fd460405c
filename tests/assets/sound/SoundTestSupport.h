#pragma once

#include <SDL.h>

#include <filesystem>
#include <string>
#include <vector>

// The music modules and sound samples the game loads from Resources, by file name.
extern const std::vector<std::string> kMusicFiles;
extern const std::vector<std::string> kSoundFiles;

// Where the build put the game's resources: tests run from the build folder.
std::filesystem::path ResourceFile(const std::string& fileName);

std::vector<unsigned char> ReadBytes(const std::filesystem::path& file);

// Opens the mixer as the game does (22050 Hz, signed 16-bit, stereo, 512-frame buffer), once
// per test process; false if it would not open.
bool OpenGameMixer();

// The largest magnitude among interleaved 16-bit samples.
int PeakOf(const Sint16* samples, size_t count);

// What the module's own order list and pace say about it: how long it plays before it ends
// (and the mixer starts it again), and how many frames each of its samples holds.
struct ModuleFacts {
    double seconds = 0.0;
    std::vector<std::uint32_t> sampleFrames;
};
ModuleFacts ReadModuleFacts(const std::vector<unsigned char>& s3m);
