#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "tests/assets/sound/SoundTestSupport.h"

namespace {

constexpr int kRateHz = 22050;
constexpr int kStereo = 2;
constexpr int kBufferFrames = 512;
constexpr std::uintmax_t kFrameBytes = kStereo * sizeof(Sint16);
constexpr std::uintmax_t kCaptureBytes = 3 * kRateHz * kFrameBytes;  // three seconds of music
// The disk writer goes through a buffered stream; a little more pushes the capture to the file.
constexpr std::uintmax_t kFlushMarginBytes = 64 * 1024;
constexpr Uint32 kGiveUpMs = 30000;  // the writer runs flat out, so this is never reached
constexpr Uint32 kPollMs = 5;
constexpr int kFullScale = 32767;
const int kAudibleFloor = kFullScale / 100;  // -40 dBFS

// The mixer opened as the game opens it, on SDL's disk driver, which writes the mixed stream
// to a file as fast as it can be mixed (no delay between buffers).
class DiskMixer {
public:
    DiskMixer()
        : file(std::filesystem::temp_directory_path() /
               ("glintrow-music-" + std::to_string(getpid()) + ".raw")) {
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
        setenv("SDL_DISKAUDIODELAY", "0", 1);
        opened = SDL_Init(SDL_INIT_AUDIO) == 0 &&
                 Mix_OpenAudio(kRateHz, AUDIO_S16LSB, kStereo, kBufferFrames) == 0;
    }
    ~DiskMixer() {
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        std::error_code ignored;
        std::filesystem::remove(file, ignored);
    }
    DiskMixer(const DiskMixer&) = delete;
    DiskMixer& operator=(const DiskMixer&) = delete;

    std::uintmax_t Written() const {
        std::error_code error;
        const std::uintmax_t size = std::filesystem::file_size(file, error);
        return error ? 0 : size;
    }

    const std::filesystem::path file;
    bool opened = false;
};

DiskMixer& Disk() {
    static DiskMixer disk;
    return disk;
}

// Plays the module and returns the first seconds of what the mixer wrote from then on.
std::vector<Sint16> CaptureOpening(Mix_Music* music) {
    DiskMixer& disk = Disk();
    SDL_LockAudio();
    Mix_PlayMusic(music, -1);
    const std::uintmax_t start = disk.Written() / kFrameBytes * kFrameBytes;
    SDL_UnlockAudio();
    const Uint32 startTicks = SDL_GetTicks();
    while (disk.Written() < start + kCaptureBytes + kFlushMarginBytes &&
           SDL_GetTicks() - startTicks < kGiveUpMs) {
        SDL_Delay(kPollMs);
    }
    Mix_HaltMusic();
    std::vector<Sint16> samples(kCaptureBytes / sizeof(Sint16));
    std::ifstream in(disk.file, std::ios::binary);
    in.seekg(static_cast<std::streamoff>(start));
    in.read(reinterpret_cast<char*>(samples.data()), static_cast<std::streamsize>(kCaptureBytes));
    samples.resize(static_cast<size_t>(in.gcount()) / sizeof(Sint16));
    return samples;
}

class MusicDiskTest : public testing::TestWithParam<std::string> {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(Disk().opened) << Mix_GetError(); }
};

TEST_P(MusicDiskTest, OpeningIsAudibleAndUnclipped) {
    Mix_Music* music = Mix_LoadMUS(ResourceFile(GetParam()).c_str());
    ASSERT_NE(music, nullptr) << Mix_GetError();
    const std::vector<Sint16> opening = CaptureOpening(music);
    Mix_FreeMusic(music);
    ASSERT_EQ(opening.size() * sizeof(Sint16), kCaptureBytes) << "the disk writer fell silent";
    const int peak = PeakOf(opening.data(), opening.size());
    EXPECT_GT(peak, kAudibleFloor);
    EXPECT_LT(peak, kFullScale) << "the mix clips";
}

INSTANTIATE_TEST_SUITE_P(EveryModule, MusicDiskTest, testing::ValuesIn(kMusicFiles),
                         [](const testing::TestParamInfo<std::string>& info) {
                             return info.param.substr(5, info.param.find('.') - 5);
                         });

}  // namespace
