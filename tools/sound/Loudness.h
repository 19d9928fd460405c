#pragma once

#include <vector>

// How loud a short effect is to the ear: the A-weighting of IEC 61672, designed for the given
// sample rate through the bilinear transform.
namespace sound {

// A cascade of first- and second-order sections, run on one channel.
class WeightingFilter {
public:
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

// An effect's loudness: the A-weighted RMS of its loudest 400 ms (all of it when shorter), in
// dB of full scale, of one channel.
double LoudestAWeightedDb(const std::vector<float>& mono, double rateHz);

}  // namespace sound
