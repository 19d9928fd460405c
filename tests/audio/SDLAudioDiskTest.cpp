#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "audio/SDLAudio.h"
#include "tests/audio/AudioTestResources.h"
#include "tests/support/TestSupport.h"

namespace {
// The disk driver sleeps this long per 512-frame buffer (about 23 ms of sound), so it writes the
// mix some four times faster than it would play.
constexpr const char* kDiskWriteDelayMs = "5";
// Enough further buffers to push the sample's last ones out of the writer's stdio buffer.
constexpr std::uintmax_t kFlushMarginBytes = 16 * 1024;
constexpr Uint32 kWaitLimitMs = 5000;  // far beyond any sample of ours
constexpr Uint32 kPollMs = 5;
constexpr std::uintmax_t kStereoFrameBytes = 4;

// Audio opened on SDL's disk driver, which writes the mixed stream to mixFile.
struct DiskAudio {
    DiskAudio() : mixFile(resources.Folder() / "mix.raw") {
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", mixFile.c_str(), 1);
        setenv("SDL_DISKAUDIODELAY", kDiskWriteDelayMs, 1);
        InitAudioIn(resources.Folder());
    }
    ScratchResources resources;
    std::filesystem::path mixFile;
};

const DiskAudio& StartDiskAudio() {
    static const DiskAudio disk;
    return disk;
}

bool WaitUntil(const std::function<bool()>& condition) {
    const Uint32 startTicks = SDL_GetTicks();
    while (!condition()) {
        if (SDL_GetTicks() - startTicks > kWaitLimitMs) return false;
        SDL_Delay(kPollMs);
    }
    return true;
}

struct CapturedPlay {
    std::string log;
    bool started = false;
    std::vector<Sint16> mix;  // interleaved left and right samples
};

class DiskAudioTest : public testing::Test {
protected:
    static void SetUpTestSuite() { StartDiskAudio(); }

    void SetUp() override {
        ASSERT_EQ(SDL_AudioDriverName(driverName, sizeof driverName), driverName);
        ASSERT_EQ(std::string(driverName), "disk");
        Mix_HaltMusic();
        Mix_HaltChannel(-1);
    }

    static std::uintmax_t MixBytes() {
        return std::filesystem::file_size(StartDiskAudio().mixFile);
    }

    // Plays name at full relative volume to its end and returns what the mixer wrote meanwhile.
    CapturedPlay PlayAndCapture(const char* name) {
        CapturedPlay play;
        const std::uintmax_t startByte = MixBytes() / kStereoFrameBytes * kStereoFrameBytes;
        audio.lastPlayed[name] = 0;
        play.log = CaptureLog([&] {
            audio.PlaySound(name, 1.0f);
            play.started = Mix_Playing(-1) == 1;
        });
        EXPECT_TRUE(WaitUntil([] { return Mix_Playing(-1) == 0; })) << "the sample never ended";
        const std::uintmax_t endByte = MixBytes();
        EXPECT_TRUE(WaitUntil([&] { return MixBytes() >= endByte + kFlushMarginBytes; }))
            << "the disk driver stopped writing";

        std::ifstream mixFile(StartDiskAudio().mixFile, std::ios::binary);
        mixFile.seekg(static_cast<std::streamoff>(startByte));
        const std::uintmax_t byteCount = MixBytes() - startByte;
        play.mix.resize(byteCount / sizeof(Sint16));
        mixFile.read(reinterpret_cast<char*>(play.mix.data()),
                     static_cast<std::streamsize>(play.mix.size() * sizeof(Sint16)));
        return play;
    }

    SDLAudio& audio = SDLAudio::Instance();
    char driverName[32] = {};
};

int Peak(const std::vector<Sint16>& mix) {
    int peak = 0;
    for (const Sint16 sample : mix) peak = std::max(peak, std::abs(static_cast<int>(sample)));
    return peak;
}

TEST_F(DiskAudioTest, AFocusedSampleSoundsAt81Of128) {
    CaptureLog([&] { audio.SetGlobalVolume(0.8f); });
    const CapturedPlay play = PlayAndCapture("Select");
    EXPECT_EQ(play.log, "SDLAudio::PlaySound(Select)\n");
    EXPECT_TRUE(play.started);
    // Channel 102 and sample 102 of 128 mix the tone at 102 × 102 / 128 = 81 of 128.
    const double expectedPeak = kToneAmplitude * 81.0 / MIX_MAX_VOLUME;
    EXPECT_NEAR(Peak(play.mix), expectedPeak, expectedPeak * 0.02);
}

TEST_F(DiskAudioTest, AnUnfocusedSampleStartsButStaysSilent) {
    CaptureLog([&] { audio.SetGlobalVolume(0.0f); });
    const CapturedPlay play = PlayAndCapture("Select");
    EXPECT_EQ(play.log, "SDLAudio::PlaySound(Select)\n");
    EXPECT_TRUE(play.started);
    EXPECT_GE(play.mix.size(), static_cast<size_t>(kToneFrames) * 2)
        << "capture shorter than the sample";
    EXPECT_EQ(Peak(play.mix), 0);
}
}  // namespace
