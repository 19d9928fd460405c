#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

#include "tests/assets/sound/SoundTestSupport.h"
#include "tools/sound/Loudness.h"

namespace {

constexpr int kFullScale = 32767;
// -1 dBFS: the most a decoded sample may reach, leaving room when several sounds mix.
const int kPeakCeiling = static_cast<int>(kFullScale * std::pow(10.0, -1.0 / 20.0));
// -40 dBFS: anything quieter would be as good as silent in the game.
const int kAudibleFloor = static_cast<int>(kFullScale * std::pow(10.0, -40.0 / 20.0));
constexpr int kMixerRateHz = 22050;
constexpr int kStereo = 2;

// A sample as the mixer holds it: interleaved signed 16-bit stereo at the mixer's rate.
struct Decoded {
    std::vector<Sint16> samples;
    double Seconds() const { return samples.size() / double(kStereo * kMixerRateHz); }
};

Decoded Load(const std::string& fileName) {
    Decoded decoded;
    const std::string path = ResourceFile(fileName).string();
    Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromFile(path.c_str(), "rb"), 1);
    if (chunk == nullptr) return decoded;
    const auto* samples = reinterpret_cast<const Sint16*>(chunk->abuf);
    decoded.samples.assign(samples, samples + chunk->alen / sizeof(Sint16));
    Mix_FreeChunk(chunk);
    return decoded;
}

// Loudness as the ear judges a short tick or knock: the RMS of its loudest 50 ms (or all of it).
double LoudestRmsDb(const Decoded& sound) {
    const size_t frames = sound.samples.size() / kStereo;
    const size_t window = std::min<size_t>(kMixerRateHz / 20, frames);
    double loudest = 0.0;
    for (size_t start = 0; start + window <= frames; start += std::max<size_t>(window / 4, 1)) {
        double sum = 0.0;
        for (size_t i = start; i < start + window; ++i) {
            const double left = sound.samples[kStereo * i];
            sum += left * left;
        }
        loudest = std::max(loudest, std::sqrt(sum / window));
    }
    return 20.0 * std::log10(std::max(loudest, 1.0) / kFullScale);
}

std::vector<float> LeftChannel(const Decoded& sound) {
    std::vector<float> left;
    for (size_t i = 0; i < sound.samples.size(); i += kStereo) {
        left.push_back(sound.samples[i] / float(kFullScale));
    }
    return left;
}

// Loudness as the ear judges a sound that lasts: A-weighted, over its loudest 400 ms.
double LoudestAWeightedDb(const Decoded& sound) {
    return sound::LoudestAWeightedDb(LeftChannel(sound), kMixerRateHz);
}

double LevelDb(double magnitude) {
    return 20.0 * std::log10(std::max(magnitude, 1e-3) / kFullScale);
}

// The RMS of the last 2 ms: what is left when the sound stops.
double EndingDb(const Decoded& sound) {
    const size_t frames = sound.samples.size() / kStereo;
    const size_t tail = std::min<size_t>(frames, kMixerRateHz / 500);
    double sum = 0.0;
    for (size_t i = frames - tail; i < frames; ++i) {
        sum += double(sound.samples[kStereo * i]) * sound.samples[kStereo * i];
    }
    return LevelDb(std::sqrt(sum / std::max<size_t>(tail, 1)));
}

// Sounds of a quarter second or more are heard as notes and noises; shorter ones as ticks.
constexpr double kShortestLastingSeconds = 0.25;
// A step in level of -40 dBFS or less at either end is not heard as a click.
constexpr double kClickFloorDb = -40.0;

class SoundFileTest : public testing::TestWithParam<std::string> {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(OpenGameMixer()) << Mix_GetError(); }
};

TEST_P(SoundFileTest, LoadsAudiblyWithHeadroom) {
    const Decoded sound = Load(GetParam());
    ASSERT_FALSE(sound.samples.empty()) << Mix_GetError();
    const int peak = PeakOf(sound.samples.data(), sound.samples.size());
    EXPECT_LE(peak, kPeakCeiling);
    EXPECT_GT(peak, kAudibleFloor);
}

INSTANTIATE_TEST_SUITE_P(EverySample, SoundFileTest, testing::ValuesIn(kSoundFiles),
                         [](const testing::TestParamInfo<std::string>& info) {
                             std::string name = info.param.substr(0, info.param.find('.'));
                             return name;
                         });

// Every lasting sound within a few decibels of their median to the ear, and every tick within
// a few decibels of the other ticks, so none stands out or gets lost in play.
TEST(SoundLevels, SoundsMatchInLoudnessAndStartAndStopCleanly) {
    ASSERT_TRUE(OpenGameMixer()) << Mix_GetError();
    constexpr double kToleranceDb = 3.0;
    std::map<std::string, double> lasting, ticks;
    for (const std::string& file : kSoundFiles) {
        const Decoded sound = Load(file);
        ASSERT_FALSE(sound.samples.empty()) << file;
        const bool lasts = sound.Seconds() >= kShortestLastingSeconds;
        const double loudness = lasts ? LoudestAWeightedDb(sound) : LoudestRmsDb(sound);
        (lasts ? lasting : ticks)[file] = loudness;
        const double first = LevelDb(std::abs(sound.samples[0]));
        std::printf(
            "%-18s %.2f s  %s %6.1f dB  peak %6.1f dBFS  first %6.1f dBFS  last 2 ms "
            "%6.1f dBFS\n",
            file.c_str(), sound.Seconds(), lasts ? "A-weighted" : "50-ms RMS ", loudness,
            LevelDb(PeakOf(sound.samples.data(), sound.samples.size())), first, EndingDb(sound));
        if (lasts) {
            EXPECT_LE(first, kClickFloorDb) << file;
        }
        EXPECT_LE(EndingDb(sound), kClickFloorDb) << file;
    }
    for (const std::map<std::string, double>* group : {&lasting, &ticks}) {
        std::vector<double> sorted;
        for (const auto& [file, db] : *group) sorted.push_back(db);
        std::sort(sorted.begin(), sorted.end());
        const double median = sorted[sorted.size() / 2];
        for (const auto& [file, db] : *group) {
            std::printf("%-18s %+5.1f dB from its group's median\n", file.c_str(), db - median);
            EXPECT_NEAR(db, median, kToleranceDb) << file;
        }
    }
}

TEST(SoundLevels, GemOnGemIsAShortKnockSinceEveryLandingPlaysIt) {
    ASSERT_TRUE(OpenGameMixer()) << Mix_GetError();
    const Decoded knock = Load("gemongem2.ogg");
    ASSERT_FALSE(knock.samples.empty());
    EXPECT_LE(knock.Seconds(), 0.15);
}

}  // namespace
