#include "tools/sound/Score.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>

namespace sound {
namespace {

constexpr int kNoPitch = -1;
constexpr int kFadeRows = 2 * kRowsPerBeat;  // long enough for a pad's volume to slide to 0

std::vector<std::string_view> Words(std::string_view text) {
    std::vector<std::string_view> words;
    size_t start = 0;
    while (start < text.size()) {
        const size_t begin = text.find_first_not_of(' ', start);
        if (begin == std::string_view::npos) break;
        const size_t end = std::min(text.find(' ', begin), text.size());
        words.push_back(text.substr(begin, end - begin));
        start = end;
    }
    return words;
}

// Splits "word:rows" into the word and the row count.
std::pair<std::string_view, int> WordAndRows(std::string_view word) {
    const size_t colon = word.find(':');
    if (colon == std::string_view::npos) return {word, 0};
    return {word.substr(0, colon), std::atoi(std::string(word.substr(colon + 1)).c_str())};
}

// The semitones a letter's note lies above C; kNoPitch for anything but A to G.
int LetterClass(char letter) {
    static const int kNatural[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    return letter >= 'A' && letter <= 'G' ? kNatural[letter - 'A'] : kNoPitch;
}

// -1 for a flat, 1 for a sharp, 0 for anything else.
int Accidental(char symbol) {
    return symbol == '#' ? 1 : (symbol == 'b' ? -1 : 0);
}

// Reads a pitch class such as "C", "F#" or "Bb" from the front of text.
int ParsePitchClass(std::string_view text, size_t& used) {
    used = 0;
    if (text.empty() || LetterClass(text[0]) == kNoPitch) return kNoPitch;
    used = text.size() > 1 && Accidental(text[1]) != 0 ? 2 : 1;
    const int shift = used == 2 ? Accidental(text[1]) : 0;
    return (LetterClass(text[0]) + shift + 12) % 12;
}

// The chord's intervals; empty for a quality we do not know.
const std::vector<int>& Intervals(std::string_view quality) {
    static const std::map<std::string_view, std::vector<int>> kQualities = {
        {"", {0, 4, 7}},           {"m", {0, 3, 7}},         {"7", {0, 4, 7, 10}},
        {"maj7", {0, 4, 7, 11}},   {"m7", {0, 3, 7, 10}},    {"6", {0, 4, 7, 9}},
        {"sus4", {0, 5, 7}},       {"sus2", {0, 2, 7}},      {"add9", {0, 4, 7, 14}},
        {"m9", {0, 3, 7, 10, 14}}, {"7sus4", {0, 5, 7, 10}}, {"maj9", {0, 4, 7, 11, 14}},
        {"madd9", {0, 3, 7, 14}},
    };
    static const std::vector<int> kUnknown;
    const auto found = kQualities.find(quality);
    return found != kQualities.end() ? found->second : kUnknown;
}

// The pitch of pitchClass in the octave from lowestNote up.
int PlaceAbove(int pitchClass, int lowestNote) {
    return lowestNote + ((pitchClass - lowestNote) % 12 + 12) % 12;
}

// The chord's tones from the bottom of the window up, within one octave.
std::vector<int> CloseVoicing(const Chord& chord, int lowestNote, int voices) {
    std::vector<int> tones;
    for (const int interval : chord.intervals) tones.push_back((chord.root + interval) % 12);
    // With more tones than voices, drop the root first: the bass already plays it.
    if (static_cast<int>(tones.size()) > voices) tones.erase(tones.begin());
    while (static_cast<int>(tones.size()) > voices) tones.erase(tones.begin() + 1);  // the fifth
    std::vector<int> notes;
    for (const int pitchClass : tones) notes.push_back(PlaceAbove(pitchClass, lowestNote));
    std::sort(notes.begin(), notes.end());
    return notes;
}

bool SameChord(const Chord& a, const Chord& b) {
    return a.root == b.root && a.bass == b.bass && a.intervals == b.intervals;
}

}  // namespace

int ParseNote(std::string_view name) {
    // A letter, an optional accidental and one octave digit: "C4", "F#3", "Bb5".
    if (name.size() < 2 || name.size() > 3 || LetterClass(name[0]) == kNoPitch) return kNoPitch;
    const int accidental = name.size() == 3 ? Accidental(name[1]) : 0;
    const char octave = name.back();
    if ((name.size() == 3 && accidental == 0) || octave < '0' || octave > '9') return kNoPitch;
    // The octave goes with the letter: "Cb4" is the B just below C4.
    return 12 * (octave - '0' + 1) + LetterClass(name[0]) + accidental;
}

std::vector<Step> ParseLine(std::string_view text) {
    std::vector<Step> steps;
    for (const std::string_view word : Words(text)) {
        const auto [name, rows] = WordAndRows(word);
        const bool rest = name == "-";
        const int note = rest ? kNoPitch : ParseNote(name);
        if ((!rest && note == kNoPitch) || rows <= 0) return {};
        steps.push_back({note, rows});
    }
    return steps;
}

int TotalRows(const std::vector<Step>& steps) {
    int rows = 0;
    for (const Step& step : steps) rows += step.rows;
    return rows;
}

std::vector<Chord> ParseChords(std::string_view text) {
    std::vector<Chord> chords;
    for (const std::string_view word : Words(text)) {
        const auto [symbol, rows] = WordAndRows(word);
        Chord chord;
        size_t used = 0;
        chord.root = ParsePitchClass(symbol, used);
        std::string_view quality = symbol.substr(used);
        chord.bass = chord.root;
        const size_t slash = quality.find('/');
        if (slash != std::string_view::npos) {
            chord.bass = ParsePitchClass(quality.substr(slash + 1), used);
            quality = quality.substr(0, slash);
        }
        chord.intervals = Intervals(quality);
        chord.rows = rows;
        if (chord.root == kNoPitch || chord.bass == kNoPitch || chord.intervals.empty() ||
            rows <= 0) {
            return {};
        }
        chords.push_back(chord);
    }
    return chords;
}

std::vector<Chord> ChordPerRow(const std::vector<Chord>& chords) {
    std::vector<Chord> perRow;
    for (const Chord& chord : chords) perRow.insert(perRow.end(), chord.rows, chord);
    while (!perRow.empty() && static_cast<int>(perRow.size()) < kRowsPerPattern) {
        perRow.push_back(perRow.back());
    }
    perRow.resize(kRowsPerPattern);
    return perRow;
}

void WriteNote(Pattern& pattern, int row, const Part& part, int note, int volume) {
    if (row < 0 || row >= kRowsPerPattern) return;
    Cell& cell = pattern.At(row, part.channel);
    cell.note = NoteByte(note);
    cell.instrument = static_cast<std::uint8_t>(part.instrument);
    cell.volume = static_cast<std::uint8_t>(std::clamp(volume, 0, kMaxVolume));
}

int MetricAccent(int row) {
    if (row % kRowsPerBar == 0) return 4;
    if (row % (kRowsPerBar / 2) == 0) return 2;
    if (row % kRowsPerBeat == 0) return 0;
    return row % 2 == 0 ? -2 : -3;  // the off-beat eighth, then the sixteenths around it
}

void WriteLine(Pattern& pattern, const Part& part, const std::vector<Step>& steps, int startRow,
               bool cutRests) {
    constexpr int kLongNoteRows = 6;  // a dotted quarter or longer is held out and sung
    constexpr int kLongNoteLift = 2;
    constexpr int kSemitonesPerStep = 4;  // a major third higher, one step louder
    constexpr int kMostHeightLift = 3;
    int lowest = 127, highest = 0;
    for (const Step& step : steps) {
        if (step.note == kNoPitch) continue;
        lowest = std::min(lowest, step.note);
        highest = std::max(highest, step.note);
    }
    const int middle = (lowest + highest) / 2;
    int row = startRow;
    for (const Step& step : steps) {
        if (step.note != kNoPitch) {
            const int height = std::clamp((step.note - middle) / kSemitonesPerStep,
                                          -kMostHeightLift, kMostHeightLift);
            const int volume = part.volume + MetricAccent(row) / 2 + height +
                               (step.rows >= kLongNoteRows ? kLongNoteLift : 0);
            WriteNote(pattern, row, part, step.note, volume);
        } else if (cutRests && row >= 0 && row < kRowsPerPattern) {
            // Down 4 a tick, 20 a row, through the rest: all but silent after three rows, so the
            // cut there makes no step. A shorter rest ends in the next note, which needs none.
            constexpr std::uint8_t kFade = 0x04;
            constexpr int kFadeRows = 3;
            for (int fadeRow = row; fadeRow < row + step.rows && fadeRow < kRowsPerPattern;
                 ++fadeRow) {
                Cell& fade = pattern.At(fadeRow, part.channel);
                fade.effect = kEffectVolumeSlide;
                fade.effectInfo = kFade;
            }
            if (step.rows > kFadeRows && row + kFadeRows < kRowsPerPattern) {
                pattern.At(row + kFadeRows, part.channel).note = kNoteCut;
            }
        }
        row += step.rows;
    }
}

void WritePad(Pattern& pattern, const PadPart& pad, const std::vector<Chord>& perRow) {
    std::vector<int> changes;
    for (int row = 0; row < kRowsPerPattern; ++row) {
        if (row == 0 || !SameChord(perRow[row], perRow[row - 1])) changes.push_back(row);
    }
    // Every pattern ends on the second set, so the next one can start on the first while the
    // second fades.
    int set = static_cast<int>(changes.size()) % 2 == 0 ? 0 : 1;
    for (const int row : changes) {
        const int sounding = pad.firstChannel + set * pad.voices;
        const int fading = pad.firstChannel + (1 - set) * pad.voices;
        const std::vector<int> notes = CloseVoicing(perRow[row], pad.lowestNote, pad.voices);
        for (int voice = 0; voice < static_cast<int>(notes.size()); ++voice) {
            WriteNote(pattern, row, {sounding + voice, pad.instrument, pad.volume}, notes[voice],
                      pad.volume);
        }
        // The other set, which held the last chord, slides away under the new one.
        for (int voice = 0; voice < pad.voices; ++voice) {
            for (int slide = row; slide < kRowsPerPattern && slide < row + kFadeRows; ++slide) {
                Cell& cell = pattern.At(slide, fading + voice);
                if (slide > row && cell.note != kNoNote) break;
                cell.effect = kEffectVolumeSlide;
                cell.effectInfo = static_cast<std::uint8_t>(pad.fadePerTick);
            }
        }
        set = 1 - set;
    }
}

void WriteArp(Pattern& pattern, const ArpPart& arp, const std::vector<Chord>& perRow,
              std::string_view rhythm) {
    constexpr int kTonesNamed = 5;  // 'a' to 'e'
    bool useA = true;
    for (int row = 0; row < kRowsPerPattern; ++row) {
        const char symbol = rhythm[row % rhythm.size()];
        const bool upper = symbol >= 'A' && symbol <= 'E';
        const int index = upper ? symbol - 'A' : symbol - 'a';
        if (index < 0 || index >= kTonesNamed) continue;  // a rest
        std::vector<int> ladder;
        for (const int interval : perRow[row].intervals) {
            ladder.push_back(PlaceAbove((perRow[row].root + interval) % 12, arp.lowestNote));
        }
        std::sort(ladder.begin(), ladder.end());
        // Past the chord's last tone the ladder climbs on an octave higher: 'd' of a triad is
        // its lowest tone again, an octave up.
        const int count = static_cast<int>(ladder.size());
        const int note = ladder[index % count] + 12 * (index / count) + (upper ? 12 : 0);
        const int volume = arp.volume - (row % kRowsPerBeat == 0 ? 0 : arp.offbeatDrop) +
                           (row % kRowsPerBar == 0 ? MetricAccent(row) : 0);
        WriteNote(pattern, row, {useA ? arp.channelA : arp.channelB, arp.instrument, volume}, note,
                  volume);
        useA = !useA;
    }
}

void WriteBass(Pattern& pattern, const Part& bass, const std::vector<Chord>& perRow,
               std::string_view rhythm, int lowestNote) {
    for (int row = 0; row < kRowsPerPattern; ++row) {
        const Chord& chord = perRow[row];
        const int low = PlaceAbove(chord.bass, lowestNote);
        int note = 0;
        switch (rhythm[row % rhythm.size()]) {
            case '1':
                note = low;
                break;
            case '3':
                note = PlaceAbove((chord.root + chord.intervals[1]) % 12, low);
                break;
            case '5':
                note = low + 7;
                break;
            case '7':
                note = PlaceAbove((chord.root + 10) % 12, low);
                break;
            case '8':
                note = low + 12;
                break;
            default:
                continue;  // a rest
        }
        WriteNote(pattern, row, bass, note, bass.volume + MetricAccent(row) / 2);
    }
}

void WriteDrums(Pattern& pattern, const DrumLine& line, const std::vector<Hit>& kit) {
    const int crescendoRows = std::max(kRowsPerPattern - line.crescendoFrom - 1, 1);
    for (int row = 0; row < kRowsPerPattern; ++row) {
        const char symbol = line.rhythm[row % line.rhythm.size()];
        int swell = 0;
        if (row >= line.crescendoFrom) {
            swell = -line.crescendoDepth +
                    2 * line.crescendoDepth * (row - line.crescendoFrom) / crescendoRows;
        }
        for (const Hit& hit : kit) {
            if (hit.symbol != symbol) continue;
            const int volume = hit.volume + MetricAccent(row) + swell;
            WriteNote(pattern, row, {line.channel, hit.instrument, volume}, hit.note, volume);
        }
    }
}

}  // namespace sound
