/*
 * Generates and processes mono sound as plain vectors of frames. The generators size a buffer from
 * a duration, fill it frame by frame from envelopes, running phases or filtered noise, and MixInto
 * layers the results. Nothing here clamps levels, so a sum may exceed full scale until a caller
 * measures it and applies Scale. Noise and filter state live in the objects themselves, so equal
 * arguments give equal sound.
 */
#include "tools/sound/Synth.h"

#include <algorithm>
#include <cmath>

namespace sound {

int Frames(double seconds) {
    // Rounds to the nearest frame: 0.055 s is 1212.75 frames and becomes 1213.
    return static_cast<int>(std::lround(seconds * kSampleRate));
}

double Seconds(int frames) {
    return static_cast<double>(frames) / kSampleRate;
}

double NoteHz(double midiNote) {
    constexpr double kA4Hz = 440.0;
    constexpr double kA4Note = 69.0;
    return kA4Hz * std::pow(2.0, (midiNote - kA4Note) / 12.0);
}

double DecibelsToGain(double decibels) {
    return std::pow(10.0, decibels / 20.0);
}

double GainToDecibels(double gain) {
    constexpr double kFloor = 1e-9;  // keeps silence finite
    return 20.0 * std::log10(std::max(gain, kFloor));
}

// A zero state would stay zero through every shift and xor, so seed 0 is replaced and gives the
// same sequence as seed 1.
Noise::Noise(std::uint32_t seed) : state(seed != 0 ? seed : 1) {}

float Noise::Next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    constexpr double kScale = 1.0 / 2147483648.0;  // 2^31: maps 32 bits onto [0, 2)
    return static_cast<float>(state * kScale - 1.0);
}

double Decay(double seconds, double timeConstant) {
    return std::exp(-seconds / timeConstant);
}

double Rise(double seconds, double attack) {
    // With an attack of zero this return also avoids the division below.
    if (seconds >= attack) return 1.0;
    return 0.5 - 0.5 * std::cos(kPi * seconds / attack);
}

void FadeEdges(Signal& signal, double fadeInSeconds, double fadeOutSeconds) {
    const int size = static_cast<int>(signal.size());
    const int fadeIn = std::min(Frames(fadeInSeconds), size);
    const int fadeOut = std::min(Frames(fadeOutSeconds), size);
    // Rise only uses the ratio of its arguments, so frame counts serve as well as seconds. In a
    // sound shorter than both fades together the ramps overlap and multiply.
    for (int i = 0; i < fadeIn; ++i) signal[i] *= static_cast<float>(Rise(i, fadeIn));
    for (int i = 0; i < fadeOut; ++i) {
        signal[size - 1 - i] *= static_cast<float>(Rise(i, fadeOut));
    }
}

Biquad Biquad::LowPass(double cutoffHz, double q) {
    Biquad filter;
    filter.SetLowPass(cutoffHz, q);
    return filter;
}

Biquad Biquad::HighPass(double cutoffHz, double q) {
    Biquad filter;
    filter.SetHighPass(cutoffHz, q);
    return filter;
}

Biquad Biquad::BandPass(double centreHz, double q) {
    Biquad filter;
    filter.SetBandPass(centreHz, q);
    return filter;
}

namespace {
// Keeps a swept filter below the Nyquist frequency, where its formulas break down.
double SafeHz(double hz) {
    // This is 9922.5 Hz. Past 11025 Hz the sine in the setters turns negative, which makes alpha
    // negative and the filter's feedback grow without bound.
    constexpr double kHighestHz = 0.45 * kSampleRate;
    constexpr double kLowestHz = 10.0;
    return std::clamp(hz, kLowestHz, kHighestHz);
}
}  // namespace

void Biquad::SetLowPass(double cutoffHz, double q) {
    const double w = kTwoPi * SafeHz(cutoffHz) / kSampleRate;
    const double alpha = std::sin(w) / (2.0 * q);
    const double c = std::cos(w);
    // At 0 Hz the first three values and the last three both sum to 2 - 2c, so low frequencies
    // pass at gain 1. A larger q shrinks alpha and sharpens the peak at the cutoff; it must be
    // above zero.
    Set((1 - c) / 2, 1 - c, (1 - c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

void Biquad::SetHighPass(double cutoffHz, double q) {
    const double w = kTwoPi * SafeHz(cutoffHz) / kSampleRate;
    const double alpha = std::sin(w) / (2.0 * q);
    const double c = std::cos(w);
    Set((1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

void Biquad::SetBandPass(double centreHz, double q) {
    const double w = kTwoPi * SafeHz(centreHz) / kSampleRate;
    const double alpha = std::sin(w) / (2.0 * q);
    const double c = std::cos(w);
    // Peak gain 1 at the centre frequency.
    Set(alpha, 0, -alpha, 1 + alpha, -2 * c, 1 - alpha);
}

// Dividing by a0 here spares Process a division per frame. The stored inputs and outputs are left
// alone, so a sweep can retune the filter without restarting it.
void Biquad::Set(double nb0, double nb1, double nb2, double a0, double na1, double na2) {
    b0 = nb0 / a0;
    b1 = nb1 / a0;
    b2 = nb2 / a0;
    a1 = na1 / a0;
    a2 = na2 / a0;
}

float Biquad::Process(float input) {
    const double output = b0 * input + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
    // The older values must move first, or both delays would hold the same frame.
    x2 = x1;
    x1 = input;
    y2 = y1;
    y1 = output;
    return static_cast<float>(output);
}

Signal StruckTone(double fundamentalHz, const std::vector<Partial>& partials, double seconds,
                  double attackSeconds) {
    Signal out(Frames(seconds), 0.0f);
    for (const Partial& partial : partials) {
        const double hz = fundamentalHz * partial.ratio;
        if (hz >= 0.45 * kSampleRate) continue;  // would fold back as a stray tone
        // Rotating phasor: one multiply per frame instead of a sine.
        const double step = kTwoPi * hz / kSampleRate;
        // The per-frame factor that compounds to 1/e after decaySeconds: for 0.1 s, after 2205
        // frames. The decay time must be above zero.
        const double fade = std::exp(-1.0 / (partial.decaySeconds * kSampleRate));
        double level = partial.level;
        double re = 1.0, im = 0.0;
        const double stepRe = std::cos(step), stepIm = std::sin(step);
        for (float& frame : out) {
            frame += static_cast<float>(level * im);
            // The old re is still needed for im on the next line, so the new one waits in a
            // temporary.
            const double nextRe = re * stepRe - im * stepIm;
            im = re * stepIm + im * stepRe;
            re = nextRe;
            level *= fade;
        }
    }
    // The attack is applied once to the finished sum, so all partials share it; the loop also
    // stops at the end of a sound shorter than its attack.
    const int attack = Frames(attackSeconds);
    for (int i = 0; i < attack && i < static_cast<int>(out.size()); ++i) {
        out[i] *= static_cast<float>(Rise(i, attack));
    }
    return out;
}

Signal PitchDrop(double startHz, double endHz, double dropSeconds, double decaySeconds,
                 double seconds) {
    Signal out(Frames(seconds));
    double phase = 0.0;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = Seconds(static_cast<int>(i));
        // The pitch nears endHz without reaching it: from 200 to 50 Hz, it is about 105 Hz after
        // dropSeconds.
        const double hz = endHz + (startHz - endHz) * Decay(t, dropSeconds);
        out[i] = static_cast<float>(std::sin(phase) * Decay(t, decaySeconds));
        // Adding up the phase keeps the wave continuous while the pitch moves; multiplying the
        // current pitch by the time would give a different, wrong sweep.
        phase += kTwoPi * hz / kSampleRate;
    }
    return out;
}

// The filter is taken by value, so its history builds up in a copy and the caller's filter is
// unchanged.
Signal NoiseHit(Biquad filter, double riseSeconds, double decaySeconds, double seconds,
                std::uint32_t seed) {
    Noise noise(seed);
    Signal out(Frames(seconds));
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = Seconds(static_cast<int>(i));
        out[i] = filter.Process(noise.Next()) *
                 static_cast<float>(Rise(t, riseSeconds) * Decay(t, decaySeconds));
    }
    return out;
}

void MixInto(Signal& target, const Signal& source, int offsetFrames, float gain) {
    // The offset must not be negative, as the cast would wrap it. Target only ever grows, and a
    // gap between its old end and the offset becomes silence.
    const size_t end = static_cast<size_t>(offsetFrames) + source.size();
    if (target.size() < end) target.resize(end, 0.0f);
    for (size_t i = 0; i < source.size(); ++i) target[offsetFrames + i] += gain * source[i];
}

float Peak(const Signal& signal) {
    float peak = 0.0f;
    for (const float frame : signal) peak = std::max(peak, std::fabs(frame));
    return peak;
}

double LoudestRms(const Signal& signal, double windowSeconds) {
    const int size = static_cast<int>(signal.size());
    const int window = std::min(Frames(windowSeconds), size);
    // Windows overlap by three quarters: 1000 frames with a window of 400 are measured from 0, 100
    // and so on to 600. A sound shorter than the window is measured whole, and the minimum hop of
    // 1 lets the loop end for an empty one, which gives 0.
    const int hop = std::max(window / 4, 1);
    double loudest = 0.0;
    for (int start = 0; start + window <= size; start += hop) {
        double sum = 0.0;
        for (int i = start; i < start + window; ++i) sum += double(signal[i]) * signal[i];
        loudest = std::max(loudest, std::sqrt(sum / std::max(window, 1)));
    }
    return loudest;
}

void Scale(Signal& signal, float gain) {
    for (float& frame : signal) frame *= gain;
}

void RemoveDc(Signal& signal) {
    if (signal.empty()) return;
    double sum = 0.0;
    for (const float frame : signal) sum += frame;
    const float mean = static_cast<float>(sum / signal.size());
    // This shifts the first and last frames too, so it belongs before FadeEdges, whose zero ends
    // it would move.
    for (float& frame : signal) frame -= mean;
}

}  // namespace sound
