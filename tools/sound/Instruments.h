#pragma once

#include "tools/sound/S3mWriter.h"
#include "tools/sound/Synth.h"

// The instruments the game's music is played on, each synthesized as one module sample.
namespace sound {

// Turns a synthesized sound whose fundamental is MIDI rootNote into a module sample that plays
// at the right pitch for every note; loopEnd 0 means it plays once.
Instrument MakeInstrument(const char* name, const Signal& signal, int rootNote, int loopBegin = 0,
                          int loopEnd = 0);

// Pitched instruments; rootNote is the note each is recorded at, near the middle of its range.
Instrument ElectricPiano(int rootNote);
Instrument Vibraphone(int rootNote);
// The marimba's overtones and mallet knock stop at brightestHz (at the recorded pitch), so
// that played up to the highest note no partial passes the mixer's Nyquist frequency.
Instrument Marimba(int rootNote, double brightestHz);
Instrument GlassBell(int rootNote);
// Harmonics up to brightestHz at the recorded pitch: the lower it is, the higher the pluck can
// be played before its harmonics fold back.
Instrument Pluck(int rootNote, double brightestHz = 4500.0);
// A warm held chord voice that sustains on a seamless loop; attack in seconds. octaveGain scales
// the second harmonic, the octave over each note: a song can turn it down to keep a band clear.
Instrument Pad(int rootNote, double attackSeconds, double brightnessHz, double octaveGain = 1.0);
Instrument RoundBass(int rootNote);
// Its harmonics fall off as 1 / harmonic^rollOff: the steeper, the rounder.
Instrument PluckedBass(int rootNote, double rollOff = 1.3);

// Drums; each plays at its recorded pitch on note C-4.
constexpr int kDrumNote = kMidiC4;
Instrument Kick(bool soft);
Instrument Snare();
Instrument Brush();
Instrument ClosedHat();
Instrument OpenHat();
Instrument Shaker();
// A crash cymbal, a long wash of bright noise that marks the start of a section.
Instrument Crash();

}  // namespace sound
