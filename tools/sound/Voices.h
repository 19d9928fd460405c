#pragma once

#include <vector>

#include "tools/sound/Synth.h"

// The tuned voices the sound effects are played on, and phrases of notes on them.
namespace sound {

// A round chime: nearly harmonic partials, ringing for about ringSeconds.
Signal Chime(double hz, double ringSeconds);
// A glockenspiel bar: the bright, slightly inharmonic partials of a small struck bar.
Signal Glock(double hz, double ringSeconds);
// A soft electric-piano key, warm and round.
Signal SoftKey(double hz, double ringSeconds);

using Voice = Signal (*)(double hz, double ringSeconds);

struct PhraseNote {
    double startSeconds;
    double midiNote;
    double ringSeconds;
    float level;
};

// The notes played on voice, each from its start time, mixed together.
Signal Phrase(Voice voice, const std::vector<PhraseNote>& notes);

}  // namespace sound
