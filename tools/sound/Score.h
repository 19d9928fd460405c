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

// How hard a note on the row is played, added to its part's volume: the bar's downbeat the
// strongest, then the half bar, the beats, and the notes between them the softest.
int MetricAccent(int row);

// A melody, starting at startRow; notes past the pattern's end are left out. A player leans on
// the downbeats, lets long notes sing and the line's high points ring out, so the volume of
// each note follows from the part's volume, its place in the bar, its length and its height.
// With cutRests the line stops at each rest: a quick fade on the rest's row, a cut on the next.
void WriteLine(Pattern& pattern, const Part& part, const std::vector<Step>& steps, int startRow = 0,
               bool cutRests = false);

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
    int note = kMidiC4;  // a drum sample tuned up plays a tom
};
// Each hit gets the metric accent of its row on top of the kit's volume; from crescendoFrom on
// the hits grow from crescendoDepth softer to crescendoDepth louder by the pattern's end, the
// way a drummer builds a fill into the next section.
struct DrumLine {
    int channel;
    std::string_view rhythm;
    int crescendoFrom = kRowsPerPattern;
    int crescendoDepth = 0;
};
void WriteDrums(Pattern& pattern, const DrumLine& line, const std::vector<Hit>& kit);

}  // namespace sound
