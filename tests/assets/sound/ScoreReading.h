#pragma once

#include <string>
#include <vector>

#include "tools/sound/S3mWriter.h"

// Reading a song's score as a listener counts it: bar by bar through one pass of the order list,
// what the lead, the drums and the chords do. Bars are compared by their notes and rhythm, not
// by their volumes: a bar played louder is still the same bar.
namespace scorereading {

// One bar of one pass: where it lies and what each part plays in it.
struct Bar {
    int order;
    int pattern;
    std::string section;  // the pattern's name: "verse", "chorus"...
    std::string lead;     // the lead's notes and cuts with their rows; empty when it rests
    int leadNotes;
    std::string drums;  // kick, snare, hat and crash: notes and instruments with their rows
    bool fill;          // toms on the kick's channel: the drummer's fill
};

std::vector<Bar> PassBars(const sound::Module& module);

// Pitched notes struck in one pass, per second: the bass, the arpeggio and the lead (the pad
// holds its chords and the echo repeats the lead).
double PitchedNotesPerSecond(const sound::Module& module);

// The chords of each pattern as the pad plays them: the pitch classes of each chord it strikes,
// in turn. Patterns with the same chords in the same order read the same.
std::string PadChords(const sound::Pattern& pattern);

// The longest run of bars that plays twice in a pass (going round the loop's end): the lead's
// bars alike, bars where the lead rests never counting as alike.
int LongestRepeatedLeadBars(const std::vector<Bar>& bars);

// The song's sections as heard: runs of orders with one name, in turn.
struct SectionRun {
    std::string name;
    int firstOrder;
    int orders;
};
std::vector<SectionRun> SectionRuns(const sound::Module& module);

// The MIDI note of a note byte.
int MidiNote(std::uint8_t noteByte);

}  // namespace scorereading
