#include "tools/sound/Voices.h"

#include <cmath>

namespace sound {
namespace {
// Long enough for a note to ring down below the level where a sound's tail is cut off.
constexpr double kRingsToSilence = 6.0;
}  // namespace

Signal Chime(double hz, double ringSeconds) {
    const double r = ringSeconds;
    return StruckTone(hz,
                      {{1.0, 1.0, r},
                       {2.0, 0.3, r * 0.5},
                       {3.0, 0.12, r * 0.3},
                       {4.2, 0.06, r * 0.15},
                       {5.4, 0.03, r * 0.1}},
                      r * kRingsToSilence, 0.002);
}

Signal Glock(double hz, double ringSeconds) {
    const double r = ringSeconds;
    return StruckTone(
        hz, {{1.0, 1.0, r}, {2.76, 0.3, r * 0.35}, {5.4, 0.1, r * 0.15}, {8.93, 0.04, r * 0.08}},
        r * kRingsToSilence, 0.001);
}

Signal SoftKey(double hz, double ringSeconds) {
    Signal out(Frames(ringSeconds * kRingsToSilence));
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = Seconds(static_cast<int>(i));
        // One-to-one FM whose brightness fades faster than the tone itself.
        const double index = 1.2 * Decay(t, ringSeconds * 0.3) + 0.2;
        const double tone = std::sin(kTwoPi * hz * t + index * std::sin(kTwoPi * hz * t));
        out[i] = static_cast<float>(Rise(t, 0.003) * Decay(t, ringSeconds) * tone);
    }
    return out;
}

Signal Phrase(Voice voice, const std::vector<PhraseNote>& notes) {
    Signal out;
    for (const PhraseNote& note : notes) {
        MixInto(out, voice(NoteHz(note.midiNote), note.ringSeconds), Frames(note.startSeconds),
                note.level);
    }
    return out;
}

}  // namespace sound
