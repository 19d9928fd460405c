#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The game's music modules in the ScreamTracker 3 layout that the mixer's module player reads.
namespace sound {

constexpr int kRowsPerPattern = 64;
constexpr int kMaxChannels = 16;         // eight left and eight right sample channels
constexpr int kMaxSampleFrames = 64000;  // the player cuts longer samples
constexpr std::uint8_t kNoNote = 255;
constexpr std::uint8_t kNoteCut = 254;
constexpr std::uint8_t kNoVolume = 255;
constexpr int kMaxVolume = 64;
constexpr int kMidiC4 = 60;  // the format's C-4, the note that plays a sample at its c2spd

// Effect letters as the format numbers them, A = 1.
constexpr std::uint8_t kEffectVolumeSlide = 'D' - 'A' + 1;

// One cell of a pattern: what one channel does on one row.
struct Cell {
    std::uint8_t note = kNoNote;  // (octave << 4) | semitone, or kNoNote / kNoteCut
    std::uint8_t instrument = 0;  // 1-based; 0 keeps the channel's last
    std::uint8_t volume = kNoVolume;
    std::uint8_t effect = 0;
    std::uint8_t effectInfo = 0;
};

class Pattern {
public:
    explicit Pattern(int channels);
    Cell& At(int row, int channel);
    const Cell& At(int row, int channel) const;
    int Channels() const { return channels; }

private:
    size_t Index(int row, int channel) const;

    int channels;
    std::vector<Cell> cells;
};

// A 16-bit instrument sample; note C-4 plays it at c2spd frames a second.
struct Instrument {
    std::string name;
    std::vector<std::int16_t> frames;
    bool looped = false;
    std::uint32_t loopBegin = 0;
    std::uint32_t loopEnd = 0;  // exclusive
    std::uint8_t volume = kMaxVolume;
    std::uint32_t c2spd = 8363;
};

struct Module {
    std::string title;
    int speed = 6;    // ticks per row
    int tempo = 125;  // a row lasts speed * 2.5 / tempo seconds
    int globalVolume = kMaxVolume;
    std::vector<int> channelPans;  // one per channel, 0 (left) to 15 (right)
    std::vector<Instrument> instruments;
    std::vector<Pattern> patterns;
    std::vector<int> orders;  // pattern numbers, played in turn
    // What part of the song each pattern is ("verse", "chorus"...): for whoever studies the
    // song; the file has no place for it.
    std::vector<std::string> patternNames;
};

// The note byte of a MIDI note number: C-4 of the format is MIDI 60.
std::uint8_t NoteByte(int midiNote);

double RowSeconds(const Module& module);
// How long the module plays before it starts again from its first order.
double SongSeconds(const Module& module);

std::vector<unsigned char> EncodeS3m(const Module& module);

}  // namespace sound
