#pragma once

#include <string_view>
#include <vector>

#include "tools/sound/S3mWriter.h"

// Writing music into patterns the way a composer thinks of it: melodies as lines of notes,
// harmony as chord symbols, and accompaniment, bass and drums as one-bar rhythm templates.
// Every helper writes one 64-row pattern, starting at its first row.
namespace sound {

constexpr int kRowsPerBeat = 4;  // a row is a sixteenth note
constexpr int kRowsPerBar = 16;  // 4/4 time

// "C4" is MIDI 60; accidentals as in "F#3" or "Bb5". Negative for anything else.
int ParseNote(std::string_view name);

// A note and how many rows it lasts; a negative note is a rest.
struct Step {
    int note;
    int rows;
};
// A melody such as "A4:4 C5:4 -:8": note:rows, "-" for a rest. Empty if any word is not a
// note or rest with a length.
std::vector<Step> ParseLine(std::string_view text);
int TotalRows(const std::vector<Step>& steps);

struct Chord {
    int root = 0;                // pitch class, C = 0
    int bass = 0;                // pitch class of the bass note, the root unless written "C/E"
    std::vector<int> intervals;  // semitones above the root, the root's 0 first
    int rows = 0;
};
// Chord symbols with their lengths, such as "Fmaj7:16 Csus4:8 C:8 C/Bb:16". Empty if any
// symbol is unknown or has no length.
std::vector<Chord> ParseChords(std::string_view text);
// The chord in force on each of the pattern's rows.
std::vector<Chord> ChordPerRow(const std::vector<Chord>& chords);

// Where and how a part plays: its channel, instrument (1-based) and volume (0-64).
struct Part {
    int channel;
    int instrument;
    int volume;
};

void WriteNote(Pattern& pattern, int row, const Part& part, int note, int volume);

// A melody, starting at startRow; notes past the pattern's end are left out.
void WriteLine(Pattern& pattern, const Part& part, const std::vector<Step>& steps,
               int startRow = 0);

// Chords held by a pad. A new chord starts on a second set of channels while the first fades,
// so changes cross-fade instead of cutting off. Voices sit between lowestNote and an octave up.
struct PadPart {
    int firstChannel;  // two sets of `voices` channels from here
    int voices;
    int instrument;
    int volume;
    int lowestNote;
    int fadePerTick;  // volume slide of the fading set
};
void WritePad(Pattern& pattern, const PadPart& pad, const std::vector<Chord>& perRow);

// An arpeggio from a template of one bar or more, repeated: '.' rests, 'a' to 'e' pick the
// chord's tones from the lowest up, upper case an octave higher. Successive notes alternate
// between two channels so each rings on under the next.
struct ArpPart {
    int channelA;
    int channelB;
    int instrument;
    int volume;
    int offbeatDrop;  // quieter off the beat, for a lilt
    int lowestNote;
};
void WriteArp(Pattern& pattern, const ArpPart& arp, const std::vector<Chord>& perRow,
              std::string_view rhythm);

// A bass line from a template: '1' the bass note, '5' its fifth, '8' its octave, '3' the
// chord's third, '7' its seventh, '.' rest. The bass note sits between lowestNote and an
// octave up.
void WriteBass(Pattern& pattern, const Part& bass, const std::vector<Chord>& perRow,
               std::string_view rhythm, int lowestNote);

// A drum line from a template repeated over the pattern; each symbol names a hit.
struct Hit {
    char symbol;
    int instrument;
    int volume;
};
void WriteDrums(Pattern& pattern, int channel, std::string_view rhythm, const std::vector<Hit>& kit,
                int firstRow = 0, int endRow = kRowsPerPattern);

// Slides the given channels down to silence from fromRow to the pattern's end, so nothing
// still sounds when the song starts again from the top.
void FadeOut(Pattern& pattern, int fromRow, const std::vector<int>& channels, int perTick);

}  // namespace sound
