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

#include "tests/assets/sound/LoudnessMeter.h"
#include "tests/assets/sound/PowerSpectrum.h"
#include "tests/assets/sound/ScoreReading.h"
#include "tests/assets/sound/SoundTestSupport.h"
#include "tools/sound/Arrangement.h"
#include "tools/sound/Score.h"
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
// The music's volume as the game sets it when a piece starts: 0.8 of 127 of the 0.8 global.
constexpr int kStartMusicVolume = 81;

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

// Starts the sound (under the audio lock) and returns the first `frames` stereo frames the
// mixer wrote from then on, as interleaved samples of full scale ±1.
template <typename Start>
std::vector<float> CaptureFrom(Start begin, size_t frames) {
    DiskMixer& disk = Disk();
    const std::uintmax_t bytes = (frames + kWriterLagFrames) * kFrameBytes;
    FlushWriter(disk);
    begin();
    const std::uintmax_t start = disk.Written() / kFrameBytes * kFrameBytes;
    SDL_UnlockAudio();
    const Uint32 startTicks = SDL_GetTicks();
    while (disk.Written() < start + bytes + kFlushMarginBytes &&
           SDL_GetTicks() - startTicks < kGiveUpMs) {
        SDL_Delay(kPollMs);
    }
    SDL_LockAudio();
    Mix_HaltMusic();
    Mix_HaltChannel(-1);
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

// Plays the module at the given music volume from its first order, looping as the game does.
std::vector<float> Capture(Mix_Music* music, int volume, size_t frames) {
    return CaptureFrom(
        [&] {
            Mix_VolumeMusic(volume);
            Mix_PlayMusic(music, -1);
        },
        frames);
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
    // The music volume it is measured at and the integrated loudness it must read there.
    int volume = kPlayMusicVolume;
    double quietestLufs = -20.0;
    double loudestLufs = -17.0;
};

void PrintTo(const Song& song, std::ostream* out) {
    *out << song.file;
}

const Song kSongs[] = {
    {"1980-Autonomus.s3m", sound::ComposeAutonomus},
    {"1981-DataJack.s3m", sound::ComposeDataJack},
    // The play music, heard at the volume the game gives it when play starts.
    {"1984-Network.s3m", sound::ComposeNetwork, kStartMusicVolume, -20.0, -18.0},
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
    const std::vector<float> played = Capture(module.music, GetParam().volume, 2 * pass);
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
    const double lufs = IntegratedLoudness(firstPass, kRateHz);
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
    EXPECT_GE(lufs, GetParam().quietestLufs);
    EXPECT_LE(lufs, GetParam().loudestLufs);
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
    const double leadLufs = IntegratedLoudness(lead, kRateHz);
    const double bassLufs = IntegratedLoudness(bass, kRateHz);
    std::printf(
        "%s: lead over arpeggio and pad in its register: median %.1f dB, 10th "
        "percentile %.1f dB; lead %.1f LUFS, bass %.1f LUFS, accompaniment %.1f LUFS\n",
        GetParam().file.c_str(), typical, worst, leadLufs, bassLufs,
        IntegratedLoudness(around, kRateHz));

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
        loudness[name] = IntegratedLoudness(audio, kRateHz);
        std::printf("%s %s: %.2f LUFS\n", GetParam().file.c_str(), name.c_str(), loudness[name]);
    }
    EXPECT_GE(loudness["chorus"] - loudness["verse"], 2.0);
}

INSTANTIATE_TEST_SUITE_P(EveryModule, MusicDiskTest, testing::ValuesIn(kSongs),
                         [](const testing::TestParamInfo<Song>& info) {
                             return info.param.file.substr(5, info.param.file.find('.') - 5);
                         });

// ---- The play music over an evening: what the player hears of Network at the game's settings.

// The module player counts time in whole frames a tick (SDL_mixer's 22050 Hz over the song's
// 50 ticks a second at 125 beats a minute): a row of six ticks at 112 beats lasts 2952 frames.
size_t RowFrames(const sound::Module& module) {
    return static_cast<size_t>(module.speed) * (kRateHz * 125 / (module.tempo * 50));
}

size_t OrderFrames(const sound::Module& module) {
    return RowFrames(module) * sound::kRowsPerPattern;
}

// The frames from..to (stereo frames) of an interleaved capture.
std::vector<float> Slice(const std::vector<float>& stereo, size_t from, size_t to) {
    to = std::min(to, stereo.size() / kStereo);
    if (from >= to) return {};
    return {stereo.begin() + kStereo * from, stereo.begin() + kStereo * to};
}

const sound::Module& Network() {
    static const sound::Module module = *sound::ComposeNetwork();
    return module;
}

// One pass of the given channels of Network alone, at the game's music volume.
std::vector<float> NetworkStem(const std::vector<int>& channels, size_t extraFrames = 0) {
    LoadedMusic stem(Stem(Network(), channels));
    if (stem.music == nullptr) return {};
    return Capture(stem.music, kStartMusicVolume,
                   Network().orders.size() * OrderFrames(Network()) + extraFrames);
}

// Two passes, the seam between them included: the loudness, its range, the sections' levels
// and the peaks.
TEST(NetworkAtPlay, BreathesAndBuildsAtTheGamesVolume) {
    ASSERT_TRUE(Disk().opened) << Mix_GetError();
    const sound::Module& module = Network();
    LoadedMusic music(sound::EncodeS3m(module));
    ASSERT_NE(music.music, nullptr) << Mix_GetError();
    const size_t order = OrderFrames(module);
    const size_t pass = module.orders.size() * order;
    const std::vector<float> played = Capture(music.music, kStartMusicVolume, 2 * pass);
    ASSERT_EQ(played.size(), kStereo * 2 * pass);

    const std::vector<float> firstPass = Slice(played, 0, pass);
    const double lufs = IntegratedLoudness(firstPass, kRateHz);
    const double range = LoudnessRange(played, kRateHz);
    std::vector<std::pair<std::string, double>> runs;
    for (const scorereading::SectionRun& run : scorereading::SectionRuns(module)) {
        const size_t from = run.firstOrder * order;
        runs.emplace_back(
            run.name, IntegratedLoudness(Slice(played, from, from + run.orders * order), kRateHz));
    }
    std::printf(
        "Network at music volume %d: pass %.1f s, %.2f LUFS, loudness range %.1f LU, "
        "peak %.2f dBFS; sections:",
        kStartMusicVolume, double(pass) / kRateHz, lufs, range, PeakDb(played));
    double firstChorus = 0.0, lastChorus = 0.0, loudestElse = -100.0;
    bool seenChorus = false;
    for (size_t i = 0; i < runs.size(); ++i) {
        std::printf(" %s %.1f", runs[i].first.c_str(), runs[i].second);
        if (runs[i].first != "chorus") continue;
        if (!seenChorus) firstChorus = runs[i].second;
        seenChorus = true;
    }
    size_t last = runs.size();
    for (size_t i = 0; i < runs.size(); ++i) {
        if (runs[i].first == "chorus") last = i;
    }
    ASSERT_LT(last, runs.size());
    lastChorus = runs[last].second;
    for (size_t i = 0; i < runs.size(); ++i) {
        if (i != last) loudestElse = std::max(loudestElse, runs[i].second);
    }
    std::printf(
        "\nNetwork: last chorus %.2f LU over the first, %.2f LU over the loudest other "
        "section\n",
        lastChorus - firstChorus, lastChorus - loudestElse);
    EXPECT_GE(lufs, -20.0);
    EXPECT_LE(lufs, -18.0);
    EXPECT_GE(range, 5.0);
    EXPECT_GE(lastChorus - firstChorus, 1.5);
    EXPECT_GT(lastChorus, loudestElse) << "the last chorus is the peak";
    EXPECT_LE(PeakDb(played), -1.0);
}

// The tune against the whole band under it (everything but its own echo) in the tune's register,
// order by order where it plays, and how much of the time it sounds at all.
TEST(NetworkAtPlay, LeadSingsOverTheBandAndRests) {
    ASSERT_TRUE(Disk().opened) << Mix_GetError();
    using sound::Band;
    const sound::Module& module = Network();
    const std::vector<float> lead = NetworkStem({Band::kLead});
    std::vector<int> bandChannels;
    for (int channel = 0; channel < Band::kChannels; ++channel) {
        if (channel != Band::kLead && channel != Band::kEcho) bandChannels.push_back(channel);
    }
    const std::vector<float> band = NetworkStem(bandChannels);
    ASSERT_FALSE(lead.empty() || band.empty()) << Mix_GetError();
    const std::vector<double> leadLevels = RegisterLevels(lead);
    const std::vector<double> bandLevels = RegisterLevels(band);
    const double loudest = *std::max_element(leadLevels.begin(), leadLevels.end());
    // Sounding: a 400-ms block within 30 dB of the tune's loudest.
    int sounding = 0;
    for (const double level : leadLevels) sounding += level > loudest - 30.0 ? 1 : 0;
    const double soundingShare = double(sounding) / leadLevels.size();

    const size_t block = kRateHz * 2 / 5;
    const double blocksPerOrder = double(OrderFrames(module)) / block;
    double worst = 100.0;
    std::printf("Network: lead over the band in its register, order by order:");
    for (size_t order = 0; order < module.orders.size(); ++order) {
        double leadPower = 0.0, bandPower = 0.0;
        const size_t from = static_cast<size_t>(std::ceil(order * blocksPerOrder));
        const size_t to = static_cast<size_t>((order + 1) * blocksPerOrder);
        for (size_t i = from; i < to && i < leadLevels.size() && i < bandLevels.size(); ++i) {
            if (leadLevels[i] <= loudest - 20.0) continue;
            leadPower += std::pow(10.0, leadLevels[i] / 10.0);
            bandPower += std::pow(10.0, bandLevels[i] / 10.0);
        }
        if (leadPower == 0.0) {
            std::printf(" -");
            continue;
        }
        const double margin = Db(leadPower) - Db(bandPower);
        worst = std::min(worst, margin);
        std::printf(" %.1f", margin);
    }
    std::printf("\nNetwork: the lead sounds in %.1f %% of 400-ms blocks; worst order %.1f dB\n",
                100.0 * soundingShare, worst);
    EXPECT_LE(soundingShare, 0.80);
    EXPECT_GE(worst, 4.0);
}

// The magnitude spectrum of a mono signal, in dB under its strongest bin.
std::vector<double> SpectrumDb(const std::vector<float>& mono, size_t size) {
    PowerSpectrum spectrum(size);
    const std::vector<double>& power = spectrum.Of({mono.begin(), mono.end()});
    std::vector<double> db(size / 2);
    const double top = std::max(*std::max_element(power.begin(), power.end()), 1e-40);
    for (size_t i = 0; i < db.size(); ++i) {
        db[i] = 10.0 * std::log10(std::max(power[i], 1e-40) / top);
    }
    return db;
}

// The level of a third-octave band, the power between its edges (a sixth of an octave either
// side of its centre), of the mono mix over each Hann-windowed window, in dBFS.
std::vector<double> ThirdOctaveLevels(const std::vector<float>& stereo, double centreHz,
                                      size_t window, size_t hop) {
    constexpr size_t kSize = 2048;
    std::vector<double> hann(std::min(window, kSize));
    double hannPower = 0.0;
    for (size_t i = 0; i < hann.size(); ++i) {
        hann[i] = 0.5 - 0.5 * std::cos(2.0 * sound::kPi * i / hann.size());
        hannPower += hann[i] * hann[i];
    }
    const auto bin = [](double hz) { return static_cast<size_t>(std::ceil(hz * kSize / kRateHz)); };
    const size_t low = bin(centreHz * std::pow(2.0, -1.0 / 6.0));
    const size_t high = bin(centreHz * std::pow(2.0, 1.0 / 6.0));
    PowerSpectrum spectrum(kSize);
    std::vector<double> windowed(hann.size());
    std::vector<double> levels;
    for (size_t start = 0; kStereo * (start + hann.size()) <= stereo.size(); start += hop) {
        for (size_t i = 0; i < hann.size(); ++i) {
            const size_t at = kStereo * (start + i);
            windowed[i] = hann[i] * 0.5 * (stereo[at] + stereo[at + 1]);
        }
        const std::vector<double>& bins = spectrum.Of(windowed);
        double power = 0.0;
        for (size_t k = low; k < high; ++k) power += bins[k];
        // Parseval: the band's share of the window's mean square, its mirror image included.
        levels.push_back(Db(2.0 * power / (kSize * hannPower)));
    }
    return levels;
}

// The landing knock, played as the game plays it (chunk volume 30 on a channel at 102), against
// the music at the game's volume in the knock's strongest third-octave band: the knock's level
// over its loudest 50 ms, the music's over every 50 ms of the pass.
TEST(NetworkAtPlay, LandingKnockStandsOverTheMusic) {
    ASSERT_TRUE(Disk().opened) << Mix_GetError();
    constexpr int kChannelVolume = 102;  // 0.8 of the mixer's 128
    constexpr int kChunkVolume = 30;     // the landing's 0.3 of that
    Mix_Chunk* knock = Mix_LoadWAV(ResourceFile("gemongem2.ogg").c_str());
    ASSERT_NE(knock, nullptr) << Mix_GetError();
    const size_t knockFrames = knock->alen / kFrameBytes;
    const std::vector<float> heard = CaptureFrom(
        [&] {
            Mix_Volume(0, kChannelVolume);
            Mix_VolumeChunk(knock, kChunkVolume);
            Mix_PlayChannel(0, knock, 0);
        },
        knockFrames);
    Mix_FreeChunk(knock);
    LoadedMusic music(sound::EncodeS3m(Network()));
    ASSERT_NE(music.music, nullptr);
    const std::vector<float> song =
        Capture(music.music, kStartMusicVolume, Network().orders.size() * OrderFrames(Network()));
    ASSERT_FALSE(heard.empty() || song.empty());

    // Third-octave bands from 100 Hz to 8 kHz.
    const size_t window = kRateHz / 20;
    double strongest = -200.0, centre = 0.0;
    for (int step = 0; step <= 19; ++step) {
        const double hz = 100.0 * std::pow(2.0, step / 3.0);
        const std::vector<double> levels = ThirdOctaveLevels(heard, hz, window, window / 2);
        const double loudest = *std::max_element(levels.begin(), levels.end());
        if (loudest > strongest) {
            strongest = loudest;
            centre = hz;
        }
    }
    const std::vector<double> musicLevels = ThirdOctaveLevels(song, centre, window, window / 2);
    const double median = strongest - Percentile(musicLevels, 0.5);
    const double tenth = strongest - Percentile(musicLevels, 0.9);
    std::printf(
        "Network: the landing knock's strongest band %.0f Hz at %.1f dBFS stands %.1f dB "
        "over the music there (median), %.1f dB at the 10th percentile\n",
        centre, strongest, median, tenth);
    EXPECT_GE(tenth, 10.0);
}

// Each pitched sample struck alone at the highest note the song plays it at: what the mixer
// makes of it must hold nothing that the sample, sped up, does not hold below the mixer's
// Nyquist frequency. A partial pushed past it folds back as a note that is not in the key.
TEST(NetworkAtPlay, PitchedSamplesDoNotAlias) {
    ASSERT_TRUE(Disk().opened) << Mix_GetError();
    const sound::Module& module = Network();
    // The pitched parts' instruments and the highest note each is struck at.
    using sound::Band;
    std::vector<int> pitched{Band::kBass, Band::kArpA, Band::kArpB, Band::kLead, Band::kEcho};
    for (int voice = 0; voice < 2 * Band::kPadVoices; ++voice)
        pitched.push_back(Band::kPad + voice);
    std::map<int, int> highest;
    for (const int index : module.orders) {
        for (int row = 0; row < sound::kRowsPerPattern; ++row) {
            for (const int channel : pitched) {
                const sound::Cell& cell = module.patterns[index].At(row, channel);
                if (cell.note >= sound::kNoteCut || cell.instrument == 0) continue;
                int& top = highest[cell.instrument];
                top = std::max(top, scorereading::MidiNote(cell.note));
            }
        }
    }
    constexpr size_t kSize = 1 << 16;
    double worstOverall = -200.0;
    for (const auto& [instrument, note] : highest) {
        const sound::Instrument& sample = module.instruments[instrument - 1];
        // One note, alone, in a module of its own.
        sound::Module alone = module;
        sound::Pattern pattern(sound::Band::kChannels);
        sound::WriteNote(pattern, 0, {0, instrument, sound::kMaxVolume}, note, sound::kMaxVolume);
        alone.patterns = {pattern};
        alone.patternNames = {"test"};
        alone.orders = {0};
        LoadedMusic music(sound::EncodeS3m(alone));
        ASSERT_NE(music.music, nullptr);
        const double rate = sample.c2spd * std::pow(2.0, (note - sound::kMidiC4) / 12.0);
        const size_t noteFrames =
            std::min(kSize, static_cast<size_t>(sample.frames.size() * kRateHz / rate));
        const std::vector<float> heard = Capture(music.music, kStartMusicVolume, noteFrames);
        std::vector<float> mono, source;
        for (size_t i = 0; i + 1 < heard.size(); i += kStereo)
            mono.push_back(heard[i] + heard[i + 1]);
        for (const std::int16_t frame : sample.frames) source.push_back(frame / kFullScale);
        const std::vector<double> played = SpectrumDb(mono, kSize);
        const std::vector<double> recorded = SpectrumDb(source, kSize);
        // A bin of the playback well over what the recording holds at its source frequency:
        // what lies there came from elsewhere, folded back or imaged by the resampling.
        const double ratio = rate / kRateHz;
        double worst = -200.0, worstHz = 0.0;
        for (size_t bin = 20; bin < played.size(); ++bin) {
            // The player's pitch is good to a fraction of a per cent, not to a bin.
            const double sourceBin = bin / ratio;
            const double slack = 3.0 + 0.015 * sourceBin;
            const size_t low = static_cast<size_t>(std::max(0.0, sourceBin - slack));
            const size_t high =
                std::min(recorded.size() - 1, static_cast<size_t>(sourceBin + slack));
            double there = -200.0;
            for (size_t k = low; k <= high && low < recorded.size(); ++k) {
                there = std::max(there, recorded[k]);
            }
            if (played[bin] > there + 10.0 && played[bin] > worst) {
                worst = played[bin];
                worstHz = double(bin) * kRateHz / kSize;
            }
        }
        std::printf(
            "Network: %s at note %d: strongest foreign component %.1f dB under the "
            "note, at %.0f Hz\n",
            sample.name.c_str(), note, -worst, worstHz);
        worstOverall = std::max(worstOverall, worst);
    }
    EXPECT_LE(worstOverall, -60.0);
}

// Where the tune is cut, and where the song starts again from the top, the sound must not jump:
// the largest step between two samples there against the steps of the half second before. The
// cuts are heard on the tune's channels alone, the restart on every pitched channel.
TEST(NetworkAtPlay, CutsAndTheRestartDoNotClick) {
    ASSERT_TRUE(Disk().opened) << Mix_GetError();
    using sound::Band;
    const sound::Module& module = Network();
    std::vector<int> tonal{Band::kBass, Band::kArpA, Band::kArpB, Band::kLead, Band::kEcho};
    for (int voice = 0; voice < 2 * Band::kPadVoices; ++voice) tonal.push_back(Band::kPad + voice);
    const size_t order = OrderFrames(module);
    const size_t pass = module.orders.size() * order;
    const std::vector<float> tune = NetworkStem({Band::kLead, Band::kEcho});
    const std::vector<float> everything = NetworkStem(tonal, kRateHz);
    ASSERT_EQ(everything.size(), kStereo * (pass + kRateHz));
    ASSERT_EQ(tune.size(), kStereo * pass);
    const auto largestStep = [](const std::vector<float>& heard, size_t from, size_t to) {
        float step = 0.0f;
        for (size_t i = std::max<size_t>(from, 1); i < to && i < heard.size() / kStereo; ++i) {
            for (int side = 0; side < kStereo; ++side) {
                step = std::max(
                    step, std::fabs(heard[kStereo * i + side] - heard[kStereo * (i - 1) + side]));
            }
        }
        return 20.0 * std::log10(std::max<double>(step, 1e-9));
    };
    std::vector<size_t> events;
    for (size_t i = 0; i < module.orders.size(); ++i) {
        for (int row = 0; row < sound::kRowsPerPattern; ++row) {
            for (const int channel : tonal) {
                if (module.patterns[module.orders[i]].At(row, channel).note == sound::kNoteCut) {
                    events.push_back(i * order + row * RowFrames(module));
                    break;
                }
            }
        }
    }
    events.push_back(pass);
    const size_t near = kRateHz / 200;  // 5 ms
    const size_t before = kRateHz / 2;  // the half second before
    double worst = -200.0, atRestart = 0.0, restartExcess = 0.0;
    for (const size_t at : events) {
        if (at < before + near) continue;
        const std::vector<float>& heard = at == pass ? everything : tune;
        const double step = largestStep(heard, at - near, at + near);
        // The usual largest step of a 10-ms stretch in the half second before.
        std::vector<double> usual;
        for (size_t from = at - before; from + 2 * near <= at - near; from += 2 * near) {
            usual.push_back(largestStep(heard, from, from + 2 * near));
        }
        const double excess = step - Percentile(usual, 0.5);
        worst = std::max(worst, excess);
        if (at == pass) {
            atRestart = step;
            restartExcess = excess;
        }
    }
    std::printf(
        "Network: %zu cuts; the worst step at a cut is %.1f dB over the steps before it; "
        "at the restart %.1f dBFS, %.1f dB over the steps before\n",
        events.size() - 1, worst, atRestart, restartExcess);
    EXPECT_LE(worst, 6.0);
}

}  // namespace
