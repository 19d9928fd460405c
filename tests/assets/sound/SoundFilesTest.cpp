#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "tests/assets/sound/SoundTestSupport.h"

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

// Loudness as the ear judges a short sound: the RMS of its loudest 50 ms (or all of it).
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

TEST(SoundLevels, AllSamplesSitWithinAFewDecibelsOfOneAnother) {
    ASSERT_TRUE(OpenGameMixer()) << Mix_GetError();
    constexpr double kToleranceDb = 3.0;
    std::map<std::string, double> loudness;
    for (const std::string& file : kSoundFiles) loudness[file] = LoudestRmsDb(Load(file));
    std::vector<double> sorted;
    for (const auto& [file, db] : loudness) sorted.push_back(db);
    std::sort(sorted.begin(), sorted.end());
    const double median = sorted[sorted.size() / 2];
    for (const auto& [file, db] : loudness) {
        EXPECT_NEAR(db, median, kToleranceDb) << file;
    }
}

TEST(SoundLevels, GemOnGemIsAShortKnockSinceEveryLandingPlaysIt) {
    ASSERT_TRUE(OpenGameMixer()) << Mix_GetError();
    const Decoded knock = Load("gemongem2.ogg");
    ASSERT_FALSE(knock.samples.empty());
    EXPECT_LE(knock.Seconds(), 0.15);
}

}  // namespace
