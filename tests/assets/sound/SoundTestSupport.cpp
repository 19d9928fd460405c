/*
 * Gives the sound tests their lists of asset files, a mixer opened once per process, and a small
 * S3M reader that works out how long a module plays. The reader works on the raw bytes: header
 * counts locate the order list and the pointer tables behind it, each playable order leads to a
 * packed pattern, and the pattern's rows add up to seconds. One Pace is handed from pattern to
 * pattern in playing order, so a speed or tempo set in one still holds in the next.
 */
#include "tests/assets/sound/SoundTestSupport.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>

const std::vector<std::string> kMusicFiles = {
    "1980-Autonomus.s3m",
    "1981-DataJack.s3m",
    "1984-Network.s3m",
};

const std::vector<std::string> kSoundFiles = {
    "bad2.ogg",       "click2.ogg",    "combo22.ogg",    "combo32.ogg",    "combo42.ogg",
    "combo52.ogg",    "combo62.ogg",   "combo72.ogg",    "excellent1.ogg", "explode2.ogg",
    "gameover1.ogg",  "gemongem2.ogg", "go1.ogg",        "goodbye1.ogg",   "gotset2.ogg",
    "gotsetbig2.ogg", "levelup1.ogg",  "menuclick.ogg",  "Select.ogg",     "sidebarclick2.ogg",
    "warning1.ogg",   "welcome1.ogg",  "whirlpool1.ogg",
};

std::filesystem::path ResourceFile(const std::string& fileName) {
    return std::filesystem::path("Resources") / fileName;
}

std::vector<unsigned char> ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool OpenGameMixer() {
    // The static's initializer runs on the first call only. Later calls return that same result,
    // so a failed opening is not tried again.
    static const bool opened = [] {
        constexpr int kRateHz = 22050;
        constexpr int kStereo = 2;
        constexpr int kBufferFrames = 512;
        return SDL_Init(SDL_INIT_AUDIO) == 0 &&
               Mix_OpenAudio(kRateHz, AUDIO_S16LSB, kStereo, kBufferFrames) == 0;
    }();
    return opened;
}

int PeakOf(const Sint16* samples, size_t count) {
    int peak = 0;
    // Widening to int first matters for the lowest sample: -32768 has the magnitude 32768, which a
    // 16-bit value cannot hold.
    for (size_t i = 0; i < count; ++i) peak = std::max(peak, std::abs(int{samples[i]}));
    return peak;
}

namespace {

constexpr size_t kOrderCountAt = 0x20;
constexpr size_t kInstrumentCountAt = 0x22;
constexpr size_t kPatternCountAt = 0x24;
constexpr size_t kSpeedAt = 0x31;
constexpr size_t kTempoAt = 0x32;
constexpr size_t kOrdersAt = 0x60;
constexpr size_t kSampleLengthAt = 0x10;  // within an instrument header
constexpr int kRows = 64;
constexpr int kEndOfSong = 255;
constexpr int kSkippedOrder = 254;
// Effects are stored as letter numbers counted from 1, so A is 1, C is 3 and T is 20.
constexpr int kSetSpeed = 'A' - 'A' + 1;
constexpr int kPatternBreak = 'C' - 'A' + 1;
constexpr int kSetTempo = 'T' - 'A' + 1;
constexpr int kLowestTempo = 0x20;  // smaller values are slides, not tempos

// Reads little-endian values, treating anything past the end as zero.
struct Reader {
    const std::vector<unsigned char>& bytes;
    int U8(size_t at) const { return at < bytes.size() ? bytes[at] : 0; }
    int U16(size_t at) const { return U8(at) | (U8(at + 1) << 8); }
    std::uint32_t U32(size_t at) const {
        return static_cast<std::uint32_t>(U16(at)) |
               (static_cast<std::uint32_t>(U16(at + 2)) << 16);
    }
};

struct Pace {
    int speed;
    int tempo;
    // A row lasts speed ticks of 2.5 / tempo seconds each: speed 6 at tempo 125 gives 6 * 2.5 /
    // 125 = 0.12 s. The tempo must not be zero, which the floor of kLowestTempo ensures.
    double RowSeconds() const { return speed * 2.5 / tempo; }
};

// Plays one packed pattern's rows at the current pace; speed, tempo and break commands apply
// from the row they stand on.
double PatternSeconds(const Reader& file, size_t at, Pace& pace) {
    double seconds = 0.0;
    at += 2;  // the packed length
    for (int row = 0; row < kRows; ++row) {
        bool breaks = false;
        // A zero byte ends the row. Otherwise the byte's high bits tell which fields follow, and
        // each must be stepped over even when unused, or the next cell would be read from the
        // wrong place.
        for (int what = file.U8(at++); what != 0; what = file.U8(at++)) {
            if (what & 0x20) at += 2;
            if (what & 0x40) at += 1;
            if (what & 0x80) {
                const int effect = file.U8(at);
                const int info = file.U8(at + 1);
                at += 2;
                if (effect == kSetSpeed && info > 0) pace.speed = info;
                if (effect == kSetTempo && info >= kLowestTempo) pace.tempo = info;
                if (effect == kPatternBreak) breaks = true;
            }
            // A cell that runs to the end of the data stops the count, and its unfinished row adds
            // no time.
            if (at >= file.bytes.size()) return seconds;
        }
        // The time is added after the whole row is read, so a new pace already counts for this
        // row, and a row that breaks the pattern is still played in full.
        seconds += pace.RowSeconds();
        if (breaks) break;
    }
    return seconds;
}

}  // namespace

ModuleFacts ReadModuleFacts(const std::vector<unsigned char>& s3m) {
    const Reader file{s3m};
    const int orders = file.U16(kOrderCountAt);
    const int instruments = file.U16(kInstrumentCountAt);
    const int patterns = file.U16(kPatternCountAt);
    // Orders take one byte each and pointers two, so with 10 orders the instrument pointers start
    // at 0x60 + 10 = 0x6A.
    const size_t instrumentPointers = kOrdersAt + orders;
    const size_t patternPointers = instrumentPointers + 2 * instruments;

    ModuleFacts facts;
    for (int i = 0; i < instruments; ++i) {
        // Pointers count 16-byte units: a stored 0x20 means byte 0x200.
        const size_t header = static_cast<size_t>(file.U16(instrumentPointers + 2 * i)) * 16;
        facts.sampleFrames.push_back(file.U32(header + kSampleLengthAt));
    }
    // The player's own defaults stand in for a zero speed or a tempo too slow to use.
    constexpr int kDefaultSpeed = 6;
    Pace pace{file.U8(kSpeedAt) != 0 ? file.U8(kSpeedAt) : kDefaultSpeed,
              std::max(file.U8(kTempoAt), kLowestTempo)};
    for (int i = 0; i < orders; ++i) {
        const int pattern = file.U8(kOrdersAt + i);
        // This has to come before the range check below, which would take 254 for a pattern number
        // past the count and end the song there.
        if (pattern == kSkippedOrder) continue;
        if (pattern == kEndOfSong || pattern >= patterns) break;
        const size_t at = static_cast<size_t>(file.U16(patternPointers + 2 * pattern)) * 16;
        facts.seconds += PatternSeconds(file, at, pace);
    }
    return facts;
}
