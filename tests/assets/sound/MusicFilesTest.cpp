/*
 * Checks every song in kMusicFiles three ways: the mixer can load it, its length lies within
 * bounds, and each of its samples has a permitted size. The load test goes through SDL_mixer,
 * while the other two take their figures from the file's bytes by way of ReadModuleFacts.
 */
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include "tests/assets/sound/SoundTestSupport.h"

namespace {

// Two to three minutes before a song repeats: shorter loops wear on the player. The play music,
// heard all evening, runs four to five.
constexpr double kShortestSongSeconds = 120.0;
constexpr double kLongestSongSeconds = 180.0;
constexpr double kShortestPlaySongSeconds = 240.0;
constexpr double kLongestPlaySongSeconds = 300.0;
// Must equal the song's entry in kMusicFiles exactly, or that song is held to the shorter 120 to
// 180 second bounds.
const std::string kPlaySong = "1984-Network.s3m";
constexpr std::uint32_t kLongestSampleFrames = 64000;  // the module player cuts longer ones

class MusicFileTest : public testing::TestWithParam<std::string> {};

TEST_P(MusicFileTest, LoadsAsMusic) {
    ASSERT_TRUE(OpenGameMixer()) << Mix_GetError();
    Mix_Music* music = Mix_LoadMUS(ResourceFile(GetParam()).c_str());
    EXPECT_NE(music, nullptr) << Mix_GetError();
    if (music != nullptr) Mix_FreeMusic(music);
}

TEST_P(MusicFileTest, PlaysLongEnoughBeforeItRepeats) {
    const ModuleFacts facts = ReadModuleFacts(ReadBytes(ResourceFile(GetParam())));
    const bool play = GetParam() == kPlaySong;
    EXPECT_GE(facts.seconds, play ? kShortestPlaySongSeconds : kShortestSongSeconds);
    EXPECT_LE(facts.seconds, play ? kLongestPlaySongSeconds : kLongestSongSeconds);
}

TEST_P(MusicFileTest, KeepsEverySampleWithinThePlayersLimit) {
    const ModuleFacts facts = ReadModuleFacts(ReadBytes(ResourceFile(GetParam())));
    // Without this, a module with no samples would pass, as the loop would check nothing.
    ASSERT_FALSE(facts.sampleFrames.empty());
    for (const std::uint32_t frames : facts.sampleFrames) {
        EXPECT_GT(frames, 0u);
        EXPECT_LE(frames, kLongestSampleFrames);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryModule, MusicFileTest, testing::ValuesIn(kMusicFiles),
                         [](const testing::TestParamInfo<std::string>& info) {
                             // Skips the five-character prefix and the extension:
                             // "1984-Network.s3m" gives "Network". GoogleTest allows no hyphen or
                             // dot in these names.
                             return info.param.substr(5, info.param.find('.') - 5);
                         });

}  // namespace
