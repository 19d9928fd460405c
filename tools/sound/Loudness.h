#pragma once

#include <vector>

// How loud a sound is to the ear, measured the broadcast way: the K-weighted, gated loudness
// of ITU-R BS.1770-4 for the music, and the A-weighting of IEC 61672 for short effects. Both
// weightings are designed for the given sample rate through the bilinear transform.
namespace sound {

// A cascade of first- and second-order sections, run on one channel.
class WeightingFilter {
public:
    // BS.1770's pre-filter: a high shelf of about +4 dB above 1.5 kHz, then a high-pass at
    // 38 Hz (the "RLB" curve).
    static WeightingFilter KWeighting(double rateHz);
    // IEC 61672's A curve, 0 dB at 1 kHz.
    static WeightingFilter AWeighting(double rateHz);

    double Process(double input);
    // The filter's gain at hz, in decibels (from its coefficients, not by running it).
    double ResponseDb(double hz, double rateHz) const;

private:
    struct Section {
        double b0, b1, b2, a1, a2;
        double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    };
    std::vector<Section> sections;
    double gain = 1.0;
};

// The integrated loudness of interleaved stereo (full scale ±1), in LUFS: 400-ms blocks
// overlapping by 75 %, an absolute gate at -70 LUFS and a relative gate 10 LU under the
// mean of the blocks that pass it. -70 or below for silence.
double IntegratedLoudness(const std::vector<float>& stereo, double rateHz);

// The mean-square level of each 400-ms block (hop 100 ms) of a K-weighted stereo signal, in
// LUFS, ungated: the momentary loudness over time.
std::vector<double> MomentaryLoudness(const std::vector<float>& stereo, double rateHz);

// The loudness range of interleaved stereo, in LU (EBU Tech 3342): the spread between the
// 10th and 95th percentiles of the short-term (3-s) loudness, taken every 100 ms, over the
// blocks above -70 LUFS and no more than 20 LU under their mean.
double LoudnessRange(const std::vector<float>& stereo, double rateHz);

// An effect's loudness: the A-weighted RMS of its loudest 400 ms (all of it when shorter), in
// dB of full scale, of one channel.
double LoudestAWeightedDb(const std::vector<float>& mono, double rateHz);

}  // namespace sound
