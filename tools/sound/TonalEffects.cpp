#include <algorithm>
#include <cmath>

#include "tools/sound/Recipes.h"
#include "tools/sound/Voices.h"

namespace sound {
namespace {

// A few square-wave harmonics, rounded off: a plain electronic beep.
Signal Beep(double hz, double seconds, double fadeSeconds) {
    Signal out(Frames(seconds));
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = Seconds(static_cast<int>(i));
        double value = 0.0;
        for (int harmonic = 1; harmonic <= 7; harmonic += 2) {
            value += std::sin(kTwoPi * harmonic * hz * t) / std::pow(harmonic, 1.6);
        }
        out[i] = static_cast<float>(value);
    }
    FadeEdges(out, fadeSeconds, fadeSeconds);
    return out;
}

// A high shimmer of filtered noise that trails a chime and thins away.
Signal Sparkle(double seconds, std::uint32_t seed) {
    Signal out = NoiseHit(Biquad::BandPass(7000.0, 2.0), 0.02, seconds / 4, seconds, seed);
    Noise flicker(seed + 1);
    Biquad slow = Biquad::LowPass(30.0, 0.7);  // a slow random flutter of the level
    for (float& frame : out) frame *= 0.5f + 4.0f * std::fabs(slow.Process(flicker.Next()));
    return out;
}

}  // namespace

Signal BadMove() {
    // Two dull low tones, the second a semitone lower: not this way.
    Signal out;
    MixInto(out, Beep(NoteHz(52), 0.12, 0.006), 0, 1.0f);
    MixInto(out, Beep(NoteHz(51), 0.16, 0.01), Frames(0.14), 1.0f);
    Biquad soften = Biquad::LowPass(1500.0, 0.7);
    for (float& frame : out) frame = soften.Process(frame);
    return out;
}

Signal Combo(int level) {
    // A quick rising arpeggio of a major chord; each level starts a whole tone higher, runs
    // further up the chord and rings brighter.
    constexpr int kChord[] = {0, 4, 7, 12, 16};
    constexpr double kNoteGapSeconds = 0.055;
    const int steps = level - 2;  // 0 to 5
    const int root = 72 + 2 * steps;
    const int notes = 3 + steps / 2;
    const double brightness = 0.4 + 0.12 * steps;
    Signal out;
    for (int i = 0; i < notes; ++i) {
        const bool last = i == notes - 1;
        const double hz = NoteHz(root + kChord[i]);
        const double ring = last ? 0.35 : 0.18;
        const int start = Frames(i * kNoteGapSeconds);
        MixInto(out, Chime(hz, ring), start, 1.0f);
        MixInto(out, Glock(hz * 1.003, ring * 0.7), start, static_cast<float>(brightness));
    }
    if (level >= 5) MixInto(out, Sparkle(0.6, 0x5EED0100 + level), Frames(0.1), 0.02f * steps);
    return out;
}

Signal Excellent() {
    // A quick run up to a bright C chord with a chime on top.
    Signal out = Phrase(SoftKey, {{0.0, 67, 0.25, 0.8f},
                                  {0.08, 72, 0.25, 0.8f},
                                  {0.16, 76, 0.3, 0.8f},
                                  {0.28, 79, 0.45, 0.7f},
                                  {0.28, 84, 0.45, 0.6f}});
    MixInto(out, Phrase(Chime, {{0.28, 84, 0.4, 0.4f}, {0.28, 88, 0.3, 0.25f}}), 0, 1.0f);
    return out;
}

Signal GameOver() {
    // A slow fall down the C minor scale, settling on a low C.
    return Phrase(SoftKey, {{0.0, 67, 0.35, 0.8f},
                            {0.32, 63, 0.35, 0.8f},
                            {0.64, 62, 0.35, 0.8f},
                            {0.96, 60, 0.55, 0.9f},
                            {0.96, 48, 0.55, 0.5f}});
}

Signal Go() {
    // Up the C major chord in a flash and out onto a bright chord.
    Signal out = Phrase(Glock, {{0.0, 72, 0.12, 0.6f},
                                {0.04, 76, 0.12, 0.6f},
                                {0.08, 79, 0.12, 0.6f},
                                {0.12, 84, 0.35, 0.7f}});
    MixInto(out,
            Phrase(SoftKey, {{0.12, 72, 0.4, 0.5f}, {0.12, 76, 0.4, 0.4f}, {0.12, 79, 0.4, 0.4f}}),
            0, 1.0f);
    // A short rush of air under the run.
    Signal rush = NoiseHit(Biquad::BandPass(2000.0, 1.0), 0.1, 0.05, 0.3, 0x5EED0200);
    MixInto(out, rush, 0, 0.25f);
    return out;
}

Signal Goodbye() {
    // Down the C major chord and home.
    return Phrase(SoftKey, {{0.0, 79, 0.25, 0.8f},
                            {0.18, 76, 0.25, 0.8f},
                            {0.36, 72, 0.45, 0.8f},
                            {0.36, 67, 0.45, 0.5f}});
}

Signal GotSet() {
    // A bright chime on E with its fifth.
    Signal out = Glock(NoteHz(88), 0.22);
    MixInto(out, Chime(NoteHz(88), 0.25), 0, 0.6f);
    MixInto(out, Glock(NoteHz(95), 0.16), Frames(0.01), 0.45f);
    return out;
}

Signal GotSetBig() {
    Signal out = Phrase(Glock, {{0.0, 88, 0.35, 0.7f},
                                {0.015, 92, 0.3, 0.5f},
                                {0.03, 95, 0.3, 0.5f},
                                {0.045, 100, 0.25, 0.3f}});
    MixInto(out, Chime(NoteHz(76), 0.45), 0, 0.6f);
    MixInto(out, Sparkle(0.7, 0x5EED0300), Frames(0.05), 0.06f);
    return out;
}

Signal LevelUp() {
    Signal out = Phrase(Chime, {{0.0, 72, 0.2, 0.7f},
                                {0.08, 74, 0.2, 0.7f},
                                {0.16, 76, 0.2, 0.7f},
                                {0.24, 79, 0.2, 0.7f}});
    MixInto(
        out,
        Phrase(SoftKey, {{0.34, 84, 0.5, 0.6f}, {0.34, 88, 0.5, 0.45f}, {0.34, 91, 0.5, 0.35f}}), 0,
        1.0f);
    MixInto(out, Phrase(Glock, {{0.34, 96, 0.3, 0.25f}}), 0, 1.0f);
    return out;
}

Signal Warning() {
    // Three short beeps on A.
    constexpr double kBeepSeconds = 0.11;
    constexpr double kPeriodSeconds = 0.18;
    Signal out;
    for (int i = 0; i < 3; ++i) {
        MixInto(out, Beep(NoteHz(81), kBeepSeconds, 0.006), Frames(i * kPeriodSeconds), 1.0f);
    }
    Biquad soften = Biquad::LowPass(4000.0, 0.7);
    for (float& frame : out) frame = soften.Process(frame);
    return out;
}

Signal Welcome() {
    // Up a C major seventh chord and let it ring.
    return Phrase(SoftKey, {{0.0, 60, 0.5, 0.6f},
                            {0.11, 64, 0.5, 0.6f},
                            {0.22, 67, 0.45, 0.6f},
                            {0.33, 71, 0.45, 0.6f},
                            {0.44, 72, 0.5, 0.5f}});
}

}  // namespace sound
