#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <system_error>

#include "tests/assets/sound/SoundTestSupport.h"
#include "tools/sound/Arrangement.h"
#include "tools/sound/Loudness.h"
#include "tools/sound/Songs.h"
#include "tools/sound/Synth.h"

namespace {

constexpr int kRateHz = 22050;
constexpr int kStereo = 2;
constexpr int kBufferFrames = 512;
constexpr std::uintmax_t kFrameBytes = kStereo * sizeof(Sint16);
// The disk writer goes through a buffered stream; a little more pushes the capture to the file.
constexpr std::uintmax_t kFlushMarginBytes = 64 * 1024;
constexpr Uint32 kGiveUpMs = 120000;  // the writer runs flat out, so this is never reached
constexpr Uint32 kPollMs = 5;
// The writer's file buffer (4 KB) and one mixer buffer: how much silence written before the
// music started can still lie ahead of it in the file.
constexpr size_t kWriterLagFrames = 4096 / kFrameBytes + kBufferFrames;
constexpr double kFullScale = 32768.0;
// The music's volume while the game window has the keyboard, which is how it is heard in play.
constexpr int kPlayMusicVolume = 102;

// The mixer opened as the game opens it, on SDL's disk driver, which writes the mixed stream
// to a file as fast as it can be mixed (no delay between buffers). The writer runs on silence
// even with no music playing, so between captures the audio lock holds it still.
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
        if (opened) SDL_LockAudio();
    }
    ~DiskMixer() {
        if (opened) SDL_UnlockAudio();  // closing waits for the writer to finish its buffer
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

// Lets the writer run on silence until the end of the last capture, which it may still hold
// in its file buffer, is in the file.
void FlushWriter(const DiskMixer& disk) {
    const std::uintmax_t before = disk.Written();
    SDL_UnlockAudio();
    const Uint32 startTicks = SDL_GetTicks();
    while (disk.Written() < before + kFlushMarginBytes && SDL_GetTicks() - startTicks < kGiveUpMs) {
        SDL_Delay(kPollMs);
    }
    SDL_LockAudio();
}

// Plays the module at the given music volume from its first order and returns the first
// `frames` stereo frames the mixer wrote, as interleaved samples of full scale ±1.
std::vector<float> Capture(Mix_Music* music, int volume, size_t frames) {
    DiskMixer& disk = Disk();
    const std::uintmax_t bytes = (frames + kWriterLagFrames) * kFrameBytes;
    FlushWriter(disk);
    Mix_VolumeMusic(volume);
    Mix_PlayMusic(music, -1);
    const std::uintmax_t start = disk.Written() / kFrameBytes * kFrameBytes;
    SDL_UnlockAudio();
    const Uint32 startTicks = SDL_GetTicks();
    while (disk.Written() < start + bytes + kFlushMarginBytes &&
           SDL_GetTicks() - startTicks < kGiveUpMs) {
        SDL_Delay(kPollMs);
    }
    SDL_LockAudio();
    Mix_HaltMusic();
    std::vector<Sint16> samples(bytes / sizeof(Sint16));
    std::ifstream in(disk.file, std::ios::binary);
    in.seekg(static_cast<std::streamoff>(start));
    in.read(reinterpret_cast<char*>(samples.data()), static_cast<std::streamsize>(bytes));
    samples.resize(static_cast<size_t>(in.gcount()) / sizeof(Sint16));
    // The music starts where the silence the writer still held ends.
    size_t first = 0;
    while (first < kWriterLagFrames && kStereo * first + 1 < samples.size() &&
           samples[kStereo * first] == 0 && samples[kStereo * first + 1] == 0) {
        ++first;
    }
    const size_t end = std::min(samples.size(), kStereo * (first + frames));
    std::vector<float> stereo;
    for (size_t i = kStereo * first; i < end; ++i) stereo.push_back(samples[i] / kFullScale);
    return stereo;
}

double Db(double meanSquare) {
    return 10.0 * std::log10(std::max(meanSquare, 1e-20));
}

// The RMS level of both channels over each window of the given length, in dBFS.
std::vector<double> WindowLevels(const std::vector<float>& stereo, size_t begin, size_t end,
                                 size_t window, size_t hop) {
    std::vector<double> levels;
    for (size_t start = begin; start + window <= end; start += hop) {
        double sum = 0.0;
        for (size_t i = kStereo * start; i < kStereo * (start + window); ++i) {
            sum += double(stereo[i]) * stereo[i];
        }
        levels.push_back(Db(sum / (kStereo * window)));
    }
    return levels;
}

double Percentile(std::vector<double> values, double fraction) {
    if (values.empty()) return -200.0;
    std::sort(values.begin(), values.end());
    return values[static_cast<size_t>(fraction * (values.size() - 1))];
}

double PeakDb(const std::vector<float>& stereo) {
    float peak = 0.0f;
    for (const float sample : stereo) peak = std::max(peak, std::fabs(sample));
    return 20.0 * std::log10(std::max<double>(peak, 1e-9));
}

// Left minus right, RMS over the whole capture, in dB.
double BalanceDb(const std::vector<float>& stereo) {
    double left = 0.0, right = 0.0;
    for (size_t i = 0; i + 1 < stereo.size(); i += kStereo) {
        left += double(stereo[i]) * stereo[i];
        right += double(stereo[i + 1]) * stereo[i + 1];
    }
    return Db(left) - Db(right);
}

struct Song {
    std::string file;
    std::optional<sound::Module> (*compose)();
};

void PrintTo(const Song& song, std::ostream* out) {
    *out << song.file;
}

const Song kSongs[] = {
    {"1980-Autonomus.s3m", sound::ComposeAutonomus},
    {"1981-DataJack.s3m", sound::ComposeDataJack},
    {"1984-Network.s3m", sound::ComposeNetwork},
};

// A module as a mixer music, loaded from memory as the game loads it from its file. The mixer
// leaves the stream it read from to its owner.
struct LoadedMusic {
    explicit LoadedMusic(std::vector<unsigned char> s3m)
        : bytes(std::move(s3m)),
          stream(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()))),
          music(stream != nullptr ? Mix_LoadMUS_RW(stream) : nullptr) {}
    ~LoadedMusic() {
        if (music != nullptr) Mix_FreeMusic(music);
        if (stream != nullptr) SDL_RWclose(stream);
    }
    LoadedMusic(const LoadedMusic&) = delete;
    LoadedMusic& operator=(const LoadedMusic&) = delete;
    const std::vector<unsigned char> bytes;
    SDL_RWops* const stream;
    Mix_Music* const music;
};

size_t PassFrames(const std::vector<unsigned char>& s3m) {
    return static_cast<size_t>(std::lround(ReadModuleFacts(s3m).seconds * kRateHz));
}

class MusicDiskTest : public testing::TestWithParam<Song> {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(Disk().opened) << Mix_GetError(); }
};

// Two passes through the module as the game plays it: the mixer starts it again from the top
// when it ends, and that seam must not be heard.
TEST_P(MusicDiskTest, LoopsWithoutASeamAtPlayLoudness) {
    LoadedMusic module(ReadBytes(ResourceFile(GetParam().file)));
    ASSERT_NE(module.music, nullptr) << Mix_GetError();
    const size_t pass = PassFrames(module.bytes);
    const double seconds = double(pass) / kRateHz;
    const std::vector<float> played = Capture(module.music, kPlayMusicVolume, 2 * pass);
    ASSERT_EQ(played.size(), kStereo * 2 * pass) << "the disk writer fell silent";

    // Silence: the quietest quarter second anywhere in both passes.
    const size_t quarter = kRateHz / 4;
    const std::vector<double> quarters = WindowLevels(played, 0, 2 * pass, quarter, quarter / 5);
    const double quietest = *std::min_element(quarters.begin(), quarters.end());
    // The seam: the second either side of the restart against the piece's median second.
    const size_t second = kRateHz;
    const double median = Percentile(WindowLevels(played, 0, 2 * pass, second, second), 0.5);
    const double before = WindowLevels(played, pass - second, pass, second, second)[0];
    const double after = WindowLevels(played, pass, pass + second, second, second)[0];
    const std::vector<float> firstPass(played.begin(), played.begin() + kStereo * pass);
    const double lufs = sound::IntegratedLoudness(firstPass, kRateHz);
    const double peak = PeakDb(played);
    const double balance = BalanceDb(firstPass);
    std::printf(
        "%s: pass %.1f s, quietest 250 ms %.1f dBFS, median second %.1f dBFS, "
        "second before seam %.1f, after %.1f, %.2f LUFS, peak %.2f dBFS, L-R %.2f dB\n",
        GetParam().file.c_str(), seconds, quietest, median, before, after, lufs, peak, balance);

    // Nothing as quiet as -40 dBFS for a quarter second: no gap, no fade to nothing.
    EXPECT_GT(quietest, -40.0);
    // The restart is heard as the piece going on: both sides near its usual level.
    EXPECT_NEAR(before, median, 6.0);
    EXPECT_NEAR(after, median, 6.0);
    // Integrated loudness (BS.1770) in the range of game music heard under the effects.
    EXPECT_GE(lufs, -20.0);
    EXPECT_LE(lufs, -17.0);
    // Headroom for the effects mixed on top.
    EXPECT_LE(peak, -1.0);
    // The mix sits in the middle.
    EXPECT_NEAR(balance, 0.0, 0.5);
}

// The module with every channel but the given ones silenced.
std::vector<unsigned char> Stem(sound::Module module, const std::vector<int>& keep) {
    for (sound::Pattern& pattern : module.patterns) {
        for (int channel = 0; channel < pattern.Channels(); ++channel) {
            if (std::find(keep.begin(), keep.end(), channel) != keep.end()) continue;
            for (int row = 0; row < sound::kRowsPerPattern; ++row) {
                pattern.At(row, channel) = sound::Cell{};
            }
        }
    }
    return sound::EncodeS3m(module);
}

std::vector<float> PlayStem(const sound::Module& module, const std::vector<int>& channels) {
    LoadedMusic stem(Stem(module, channels));
    if (stem.music == nullptr) return {};
    return Capture(stem.music, kPlayMusicVolume, PassFrames(stem.bytes));
}

// The part's level in the lead's register: a band from just under F4 (the lowest note any
// lead plays) to 5 kHz, where its upper partials end, per 400-ms block.
std::vector<double> RegisterLevels(const std::vector<float>& stereo) {
    constexpr double kLowHz = 330.0;
    constexpr double kHighHz = 5000.0;
    constexpr double kButterworthQ = 0.7071;
    sound::Biquad high = sound::Biquad::HighPass(kLowHz, kButterworthQ);
    sound::Biquad high2 = sound::Biquad::HighPass(kLowHz, kButterworthQ);
    sound::Biquad low = sound::Biquad::LowPass(kHighHz, kButterworthQ);
    std::vector<float> band(stereo.size());
    for (size_t i = 0; i + 1 < stereo.size(); i += kStereo) {
        const float mono = 0.5f * (stereo[i] + stereo[i + 1]);
        band[i] = band[i + 1] = low.Process(high2.Process(high.Process(mono)));
    }
    const size_t block = kRateHz * 2 / 5;
    return WindowLevels(band, 0, band.size() / kStereo, block, block);
}

// The tune must stand over the band: louder than the arpeggio and pad around it in its own
// register, and louder than the bass.
TEST_P(MusicDiskTest, MelodyStandsOverTheBand) {
    const std::optional<sound::Module> module = GetParam().compose();
    ASSERT_TRUE(module.has_value());
    using sound::Band;
    const std::vector<float> lead = PlayStem(*module, {Band::kLead});
    std::vector<int> accompaniment{Band::kArpA, Band::kArpB};
    for (int voice = 0; voice < 2 * Band::kPadVoices; ++voice) {
        accompaniment.push_back(Band::kPad + voice);
    }
    const std::vector<float> around = PlayStem(*module, accompaniment);
    const std::vector<float> bass = PlayStem(*module, {Band::kBass});
    ASSERT_FALSE(lead.empty() || around.empty() || bass.empty()) << Mix_GetError();

    // Compare only where the tune plays: blocks within 20 dB of its loudest.
    const std::vector<double> leadLevels = RegisterLevels(lead);
    const std::vector<double> aroundLevels = RegisterLevels(around);
    const double loudest = *std::max_element(leadLevels.begin(), leadLevels.end());
    std::vector<double> margins;
    for (size_t i = 0; i < leadLevels.size() && i < aroundLevels.size(); ++i) {
        if (leadLevels[i] > loudest - 20.0) margins.push_back(leadLevels[i] - aroundLevels[i]);
    }
    const double typical = Percentile(margins, 0.5);
    const double worst = Percentile(margins, 0.1);
    const double leadLufs = sound::IntegratedLoudness(lead, kRateHz);
    const double bassLufs = sound::IntegratedLoudness(bass, kRateHz);
    std::printf(
        "%s: lead over arpeggio and pad in its register: median %.1f dB, 10th "
        "percentile %.1f dB; lead %.1f LUFS, bass %.1f LUFS, accompaniment %.1f LUFS\n",
        GetParam().file.c_str(), typical, worst, leadLufs, bassLufs,
        sound::IntegratedLoudness(around, kRateHz));

    EXPECT_GE(typical, 3.0);  // the tune is plainly on top
    EXPECT_GE(worst, 0.0);    // and sinks under the band at most a tenth of the time
    EXPECT_GT(leadLufs, bassLufs);
}

// The score's form: enough different music that an hour of it does not feel like one bar, and
// the drummer marking every change of section.
TEST_P(MusicDiskTest, HasAFormThatBuildsAndLifts) {
    const std::optional<sound::Module> module = GetParam().compose();
    ASSERT_TRUE(module.has_value());
    const std::vector<int>& orders = module->orders;
    const std::vector<std::string>& names = module->patternNames;
    ASSERT_EQ(names.size(), module->patterns.size());

    std::map<int, int> plays;
    std::set<std::string> sections;
    for (const int order : orders) {
        ++plays[order];
        if (names[order] != "turnaround") sections.insert(names[order]);
    }
    EXPECT_GE(plays.size(), 10u) << "distinct patterns";
    EXPECT_GE(sections.size(), 3u) << "distinct kinds of section besides the turnaround";
    for (const auto& [pattern, count] : plays) {
        EXPECT_LE(4 * count, static_cast<int>(orders.size())) << "pattern " << pattern;
    }
    EXPECT_EQ(names[orders.back()], "turnaround");

    // The song starts (and so starts again) with the whole band playing.
    using sound::Band;
    const sound::Pattern& top = module->patterns[orders.front()];
    for (const int channel : {Band::kKick, Band::kSnare, Band::kHat, Band::kBass, Band::kPad,
                              Band::kArpA, Band::kLead}) {
        bool plays = false;
        for (int row = 0; row < sound::kRowsPerPattern; ++row) {
            plays = plays || top.At(row, channel).note != sound::kNoNote;
        }
        EXPECT_TRUE(plays) << "channel " << channel << " is silent in the first pattern";
    }

    // Where one kind of section gives way to another (the end back to the top too), the last
    // bar before has a tom fill on the kick's channel and the first beat after a crash.
    const std::uint8_t plainKick = sound::NoteByte(sound::kMidiC4);
    for (size_t i = 0; i < orders.size(); ++i) {
        const int before = orders[i];
        const int after = orders[(i + 1) % orders.size()];
        if (names[before] == names[after]) continue;
        bool toms = false;
        for (int row = sound::kRowsPerPattern - sound::kRowsPerBar; row < sound::kRowsPerPattern;
             ++row) {
            const std::uint8_t note = module->patterns[before].At(row, Band::kKick).note;
            toms = toms || (note != sound::kNoNote && note != plainKick);
        }
        EXPECT_TRUE(toms) << "no fill at the end of order " << i;
        EXPECT_NE(module->patterns[after].At(0, Band::kCrash).note, sound::kNoNote)
            << "no crash after order " << i;
    }

    // The tune is played, not typed: its notes come at many volumes, and the kick leans on the
    // downbeats.
    std::set<int> leadVolumes;
    double downbeats = 0.0, others = 0.0;
    int downbeatCount = 0, otherCount = 0;
    for (const sound::Pattern& pattern : module->patterns) {
        for (int row = 0; row < sound::kRowsPerPattern; ++row) {
            const sound::Cell& lead = pattern.At(row, Band::kLead);
            if (lead.note != sound::kNoNote) leadVolumes.insert(lead.volume);
            const sound::Cell& kick = pattern.At(row, Band::kKick);
            if (kick.note != plainKick) continue;
            const bool downbeat = row % sound::kRowsPerBar == 0;
            (downbeat ? downbeats : others) += kick.volume;
            ++(downbeat ? downbeatCount : otherCount);
        }
    }
    EXPECT_GE(leadVolumes.size(), 5u);
    ASSERT_GT(downbeatCount * otherCount, 0);
    EXPECT_GT(downbeats / downbeatCount, others / otherCount);

    // The chorus lifts: at least 2 dB louder (BS.1770) than the verse, heard through the mixer.
    LoadedMusic played(sound::EncodeS3m(*module));
    ASSERT_NE(played.music, nullptr) << Mix_GetError();
    const size_t pass = PassFrames(played.bytes);
    const std::vector<float> song = Capture(played.music, kPlayMusicVolume, pass);
    ASSERT_EQ(song.size(), kStereo * pass);
    const size_t orderFrames = pass / orders.size();
    std::map<std::string, std::vector<float>> bySection;
    for (size_t i = 0; i < orders.size(); ++i) {
        std::vector<float>& audio = bySection[names[orders[i]]];
        audio.insert(audio.end(), song.begin() + kStereo * i * orderFrames,
                     song.begin() + kStereo * (i + 1) * orderFrames);
    }
    std::map<std::string, double> loudness;
    for (const auto& [name, audio] : bySection) {
        loudness[name] = sound::IntegratedLoudness(audio, kRateHz);
        std::printf("%s %s: %.2f LUFS\n", GetParam().file.c_str(), name.c_str(), loudness[name]);
    }
    EXPECT_GE(loudness["chorus"] - loudness["verse"], 2.0);
}

INSTANTIATE_TEST_SUITE_P(EveryModule, MusicDiskTest, testing::ValuesIn(kSongs),
                         [](const testing::TestParamInfo<Song>& info) {
                             return info.param.file.substr(5, info.param.file.find('.') - 5);
                         });

}  // namespace
