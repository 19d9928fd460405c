#include "tools/sound/Instruments.h"

#include <algorithm>
#include <cmath>

namespace sound {
namespace {

constexpr float kInstrumentPeak = 0.95f;  // of full scale; the module's volumes do the mixing

std::vector<std::int16_t> ToPcm16(const Signal& signal) {
    const float peak = std::max(Peak(signal), 1e-9f);
    const float gain = kInstrumentPeak * 32767.0f / peak;
    std::vector<std::int16_t> frames(signal.size());
    for (size_t i = 0; i < signal.size(); ++i) {
        frames[i] = static_cast<std::int16_t>(std::lround(signal[i] * gain));
    }
    return frames;
}

// A mallet's contact: a few milliseconds of band-limited noise.
Signal MalletTap(double centreHz, double seconds, std::uint32_t seed) {
    Noise noise(seed);
    Biquad band = Biquad::BandPass(centreHz, 1.2);
    Signal tap(Frames(seconds));
    for (size_t i = 0; i < tap.size(); ++i) {
        const double t = Seconds(static_cast<int>(i));
        tap[i] = band.Process(noise.Next()) * static_cast<float>(Decay(t, seconds / 5));
    }
    return tap;
}

Instrument Drum(const char* name, Signal signal) {
    RemoveDc(signal);
    FadeEdges(signal, 0.0, 0.02);
    return MakeInstrument(name, signal, kDrumNote);
}

}  // namespace

Instrument MakeInstrument(const char* name, const Signal& signal, int rootNote, int loopBegin,
                          int loopEnd) {
    Instrument instrument;
    instrument.name = name;
    instrument.frames = ToPcm16(signal);
    if (instrument.frames.size() > static_cast<size_t>(kMaxSampleFrames)) {
        instrument.frames.resize(kMaxSampleFrames);
    }
    instrument.looped = loopEnd > loopBegin;
    instrument.loopBegin = static_cast<std::uint32_t>(loopBegin);
    instrument.loopEnd = static_cast<std::uint32_t>(loopEnd);
    instrument.c2spd = static_cast<std::uint32_t>(
        std::lround(kSampleRate * std::pow(2.0, (kMidiC4 - rootNote) / 12.0)));
    return instrument;
}

Instrument ElectricPiano(int rootNote) {
    constexpr double kSeconds = 2.7;
    const double hz = NoteHz(rootNote);
    // Two-operator FM, one to one: the modulation, bright at the strike, mellows as it rings;
    // a second pair a fraction of a hertz away gives the slow shimmer of a real tine piano.
    constexpr double kDetuneHz = 0.6;
    Signal out(Frames(kSeconds));
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = Seconds(static_cast<int>(i));
        const double index = 1.5 * Decay(t, 0.25) + 0.3;
        const double a = std::sin(kTwoPi * hz * t + index * std::sin(kTwoPi * hz * t));
        const double b = std::sin(kTwoPi * (hz + kDetuneHz) * t +
                                  index * std::sin(kTwoPi * (hz + kDetuneHz) * t));
        const double tine = 0.1 * Decay(t, 0.03) * std::sin(kTwoPi * 7.0 * hz * t);
        const double level = 0.8 * Decay(t, 0.9) + 0.2 * Decay(t, 2.5);
        out[i] = static_cast<float>(Rise(t, 0.002) * (level * (0.7 * a + 0.3 * b) + tine));
    }
    FadeEdges(out, 0.0, 0.05);
    return MakeInstrument("Electric piano", out, rootNote);
}

Instrument Vibraphone(int rootNote) {
    constexpr double kSeconds = 2.8;
    const double hz = NoteHz(rootNote);
    // Tuned bars ring on their first, fourth and tenth partials.
    Signal out =
        StruckTone(hz, {{1.0, 1.0, 1.8}, {3.98, 0.22, 0.4}, {9.9, 0.05, 0.06}}, kSeconds, 0.002);
    MixInto(out, MalletTap(2500.0, 0.006, 0x5EED0001), 0, 0.15f);
    // The slow tremolo of the instrument's rotating fans.
    constexpr double kTremoloHz = 4.8;
    constexpr double kTremoloDepth = 0.15;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = Seconds(static_cast<int>(i));
        out[i] *= static_cast<float>(1.0 - kTremoloDepth *
                                               (0.5 - 0.5 * std::cos(kTwoPi * kTremoloHz * t)));
    }
    FadeEdges(out, 0.0, 0.05);
    return MakeInstrument("Vibraphone", out, rootNote);
}

Instrument Marimba(int rootNote, double brightestHz) {
    constexpr double kSeconds = 1.1;
    const double hz = NoteHz(rootNote);
    // A soft yarn mallet: the bar's fundamental rings on, its overtones and the knock stay low.
    std::vector<Partial> partials;
    for (const Partial& partial :
         {Partial{1.0, 1.0, 0.9}, Partial{3.93, 0.25, 0.07}, Partial{10.7, 0.04, 0.015}}) {
        if (partial.ratio * hz < brightestHz) partials.push_back(partial);
    }
    // A soft attack: a sharp one spreads the partials' energy far up the spectrum.
    Signal out = StruckTone(hz, partials, kSeconds, 0.004);
    MixInto(out, MalletTap(1800.0, 0.005, 0x5EED0002), 0, 0.08f);
    // Everything above brightestHz, the knock's noise above all, is filtered steeply away.
    for (int pass = 0; pass < 4; ++pass) {
        Biquad lowPass = Biquad::LowPass(brightestHz, 0.7071);
        for (float& frame : out) frame = lowPass.Process(frame);
    }
    FadeEdges(out, 0.0, 0.05);
    return MakeInstrument("Marimba", out, rootNote);
}

Instrument GlassBell(int rootNote) {
    constexpr double kSeconds = 2.6;
    const double hz = NoteHz(rootNote);
    Signal out = StruckTone(
        hz,
        {{1.0, 1.0, 1.6}, {2.0, 0.32, 0.9}, {3.0, 0.14, 0.5}, {4.07, 0.08, 0.3}, {5.19, 0.04, 0.2}},
        kSeconds, 0.002);
    FadeEdges(out, 0.0, 0.05);
    return MakeInstrument("Glass bell", out, rootNote);
}

Instrument Pluck(int rootNote, double brightestHz) {
    constexpr double kSeconds = 1.0;
    const double hz = NoteHz(rootNote);
    // A plucked string: every harmonic starts at once, the higher ones die sooner.
    std::vector<Partial> partials;
    for (int harmonic = 1; harmonic * hz < brightestHz; ++harmonic) {
        partials.push_back({double(harmonic), 1.0 / harmonic, 0.5 / (1.0 + 0.45 * (harmonic - 1))});
    }
    Signal out = StruckTone(hz, partials, kSeconds, 0.0015);
    FadeEdges(out, 0.0, 0.05);
    return MakeInstrument("Pluck", out, rootNote);
}

Instrument Pad(int rootNote, double attackSeconds, double brightnessHz, double octaveGain) {
    // The loop holds a whole number of cycles of every voice: each voice's frequency is a multiple
    // of 1 / kLoopSeconds, so the sound runs on through the loop point without a seam.
    constexpr int kLoopFrames = 2 * kSampleRate;
    constexpr double kLoopHz = 1.0 / 2.0;  // frequency grid of a 2-second loop
    constexpr int kTableSize = 4096;
    const int rootSteps = static_cast<int>(std::lround(NoteHz(rootNote) / kLoopHz));
    const double hz = rootSteps * kLoopHz;

    // One cycle of a soft saw: harmonics fall off as 1/h and under a gentle low-pass.
    std::vector<double> table(kTableSize + 1, 0.0);
    for (int harmonic = 1; harmonic * hz < 3.0 * brightnessHz; ++harmonic) {
        const double ratio = harmonic * hz / brightnessHz;
        const double level = (harmonic == 2 ? octaveGain : 1.0) / harmonic / (1.0 + ratio * ratio);
        for (int i = 0; i <= kTableSize; ++i) {
            table[i] += level * std::sin(kTwoPi * harmonic * i / kTableSize);
        }
    }

    // Five voices a fraction of a hertz apart beat slowly against each other.
    constexpr int kVoiceOffsets[] = {-2, -1, 0, 1, 2};  // in steps of kLoopHz
    const int attack = Frames(attackSeconds);
    Signal out(attack + kLoopFrames, 0.0f);
    Noise phases(0x5EED0003);
    for (const int offset : kVoiceOffsets) {
        const long long steps = rootSteps + offset;
        const long long startPhase =
            static_cast<long long>((phases.Next() + 1.0f) * kLoopFrames / 2);
        for (size_t i = 0; i < out.size(); ++i) {
            // Exact integer phase, so the loop closes on itself.
            const long long cycle = (static_cast<long long>(i) * steps + startPhase) % kLoopFrames;
            const double position = static_cast<double>(cycle) * kTableSize / kLoopFrames;
            const int index = static_cast<int>(position);
            const double fraction = position - index;
            out[i] +=
                static_cast<float>(table[index] + fraction * (table[index + 1] - table[index]));
        }
    }
    for (int i = 0; i < attack; ++i) out[i] *= static_cast<float>(Rise(i, attack));
    const double exactRoot = 69.0 + 12.0 * std::log2(hz / 440.0);
    Instrument instrument = MakeInstrument("Pad", out, rootNote, attack, attack + kLoopFrames);
    // Tune to the grid's frequency rather than the equal-tempered one.
    instrument.c2spd = static_cast<std::uint32_t>(
        std::lround(kSampleRate * std::pow(2.0, (kMidiC4 - exactRoot) / 12.0)));
    return instrument;
}

Instrument RoundBass(int rootNote) {
    constexpr double kSeconds = 2.8;
    const double hz = NoteHz(rootNote);
    Signal out = StruckTone(
        hz, {{1.0, 1.0, 2.2}, {2.0, 0.3, 0.8}, {3.0, 0.1, 0.4}, {4.0, 0.04, 0.2}}, kSeconds, 0.008);
    FadeEdges(out, 0.0, 0.08);
    return MakeInstrument("Round bass", out, rootNote);
}

Instrument PluckedBass(int rootNote, double rollOff) {
    constexpr double kSeconds = 2.0;
    constexpr double kBrightestHz = 2500.0;
    const double hz = NoteHz(rootNote);
    std::vector<Partial> partials;
    for (int harmonic = 1; harmonic * hz < kBrightestHz; ++harmonic) {
        const double level = 1.0 / std::pow(harmonic, rollOff);
        partials.push_back({double(harmonic), level, 0.9 / (1.0 + 0.6 * (harmonic - 1))});
    }
    partials.push_back({1.0, 0.5, 2.0});  // the body that carries a long note
    Signal out = StruckTone(hz, partials, kSeconds, 0.004);
    FadeEdges(out, 0.0, 0.08);
    return MakeInstrument("Plucked bass", out, rootNote);
}

Instrument Kick(bool soft) {
    constexpr double kSeconds = 0.5;
    Signal out = soft ? PitchDrop(110.0, 50.0, 0.05, 0.22, kSeconds)
                      : PitchDrop(150.0, 48.0, 0.035, 0.25, kSeconds);
    MixInto(out, NoiseHit(Biquad::LowPass(3000.0, 0.7), 0.0005, 0.004, 0.03, 0x5EED0004), 0,
            soft ? 0.15f : 0.35f);
    return Drum(soft ? "Soft kick" : "Kick", out);
}

Instrument Snare() {
    constexpr double kSeconds = 0.4;
    Signal out = PitchDrop(230.0, 185.0, 0.02, 0.06, kSeconds);
    MixInto(out, PitchDrop(340.0, 330.0, 0.02, 0.04, kSeconds), 0, 0.4f);
    Scale(out, 0.6f);
    MixInto(out, NoiseHit(Biquad::BandPass(3500.0, 0.6), 0.0008, 0.11, kSeconds, 0x5EED0005), 0,
            1.6f);
    return Drum("Snare", out);
}

Instrument Brush() {
    constexpr double kSeconds = 0.35;
    Signal out = NoiseHit(Biquad::BandPass(2800.0, 0.5), 0.006, 0.09, kSeconds, 0x5EED0006);
    MixInto(out, PitchDrop(200.0, 180.0, 0.02, 0.05, kSeconds), 0, 0.15f);
    return Drum("Brush", out);
}

Instrument ClosedHat() {
    return Drum("Closed hat",
                NoiseHit(Biquad::HighPass(7000.0, 0.7), 0.0005, 0.025, 0.12, 0x5EED0007));
}

Instrument OpenHat() {
    return Drum("Open hat", NoiseHit(Biquad::HighPass(6500.0, 0.7), 0.001, 0.16, 0.5, 0x5EED0008));
}

Instrument Shaker() {
    return Drum("Shaker", NoiseHit(Biquad::BandPass(6000.0, 1.0), 0.012, 0.04, 0.15, 0x5EED0009));
}

Instrument Crash() {
    constexpr double kSeconds = 2.2;  // under the player's sample limit
    Signal out = NoiseHit(Biquad::HighPass(4500.0, 0.7), 0.001, 0.7, kSeconds, 0x5EED000A);
    // The bell of the cymbal: a shorter, lower ring under the wash.
    MixInto(out, NoiseHit(Biquad::BandPass(3200.0, 2.0), 0.001, 0.25, kSeconds, 0x5EED000B), 0,
            0.6f);
    return Drum("Crash", out);
}

}  // namespace sound
