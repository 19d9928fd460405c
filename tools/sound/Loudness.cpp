/*
 * Measures loudness by filtering a signal with the A curve and finding the window with the highest
 * mean power. AWeighting builds the filter from first-order stages and scales it with the help of
 * ResponseDb; LoudestAWeightedDb then feeds it every sample through Process. A filter remembers
 * past samples, so each signal needs a fresh one.
 */
#include "tools/sound/Loudness.h"

#include <algorithm>
#include <cmath>
#include <complex>

namespace sound {
namespace {

constexpr double kPi = 3.14159265358979323846;

// IEC 61672's A-weighting poles.
constexpr double kA1Hz = 20.598997;
constexpr double kA2Hz = 107.65265;
constexpr double kA3Hz = 737.86223;
constexpr double kA4Hz = 12194.217;
constexpr double kReferenceHz = 1000.0;  // where the A curve is 0 dB

constexpr double kWindowSeconds = 0.4;
constexpr double kHopSeconds = 0.01;

// Bilinear transform of s / (s + w) (high-pass) or w / (s + w) (low-pass), w = 2 pi hz.
void FirstOrder(double hz, double rateHz, bool highPass, double& b0, double& b1, double& a1) {
    const double w = 2.0 * kPi * hz;
    const double twoFs = 2.0 * rateHz;
    const double norm = twoFs + w;
    b0 = (highPass ? twoFs : w) / norm;
    // The high-pass has its zero at 0 Hz, the low-pass at half the sample rate. At 48000 Hz, a
    // 1000 Hz pole gives b0 of about 0.939 or 0.061, and a1 of about -0.877 for both.
    b1 = highPass ? -b0 : b0;
    a1 = (w - twoFs) / norm;
}

}  // namespace

WeightingFilter WeightingFilter::AWeighting(double rateHz) {
    // Four zeros at 0 Hz; poles twice at f1, once at f2 and f3, twice at f4.
    WeightingFilter filter;
    const struct {
        double hz;
        bool highPass;
    } kStages[] = {{kA1Hz, true}, {kA1Hz, true},  {kA2Hz, true},
                   {kA3Hz, true}, {kA4Hz, false}, {kA4Hz, false}};
    for (const auto& stage : kStages) {
        double b0, b1, a1;
        FirstOrder(stage.hz, rateHz, stage.highPass, b0, b1, a1);
        filter.sections.push_back({b0, b1, 0.0, a1, 0.0});
    }
    // The gain is still 1 here and all stages are in place, so this measures the bare cascade. If
    // it gave -2 dB at the reference, the gain would become about 1.259.
    filter.gain = std::pow(10.0, -filter.ResponseDb(kReferenceHz, rateHz) / 20.0);
    return filter;
}

double WeightingFilter::Process(double input) {
    double x = input * gain;
    for (Section& s : sections) {
        const double y = s.b0 * x + s.b1 * s.x1 + s.b2 * s.x2 - s.a1 * s.y1 - s.a2 * s.y2;
        // The older values must move along before the newer ones are overwritten.
        s.x2 = s.x1;
        s.x1 = x;
        s.y2 = s.y1;
        s.y1 = y;
        x = y;
    }
    return x;
}

double WeightingFilter::ResponseDb(double hz, double rateHz) const {
    const std::complex<double> z1 = std::polar(1.0, -2.0 * kPi * hz / rateHz);  // z^-1
    std::complex<double> response = gain;
    for (const Section& s : sections) {
        response *= (s.b0 + s.b1 * z1 + s.b2 * z1 * z1) / (1.0 + s.a1 * z1 + s.a2 * z1 * z1);
    }
    return 20.0 * std::log10(std::abs(response));
}

double LoudestAWeightedDb(const std::vector<float>& mono, double rateHz) {
    WeightingFilter filter = WeightingFilter::AWeighting(rateHz);
    std::vector<double> prefix(mono.size() + 1, 0.0);
    for (size_t i = 0; i < mono.size(); ++i) {
        const double y = filter.Process(mono[i]);
        // Running sums of squares give any window's energy by one subtraction, however long the
        // window is.
        prefix[i + 1] = prefix[i] + y * y;
    }
    const size_t window = std::min(mono.size(), static_cast<size_t>(kWindowSeconds * rateHz));
    // At least one sample, or the loop below would never advance at very low rates.
    const size_t hop = std::max<size_t>(1, static_cast<size_t>(kHopSeconds * rateHz));
    double loudest = 0.0;
    for (size_t start = 0; window > 0 && start + window <= mono.size(); start += hop) {
        loudest = std::max(loudest, (prefix[start + window] - prefix[start]) / window);
    }
    // The power is already squared, hence 10 and not 20. The floor keeps silent or empty input at
    // -300 dB instead of minus infinity.
    return 10.0 * std::log10(std::max(loudest, 1e-30));
}

}  // namespace sound
