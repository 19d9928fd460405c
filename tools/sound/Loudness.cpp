#include "tools/sound/Loudness.h"

#include <algorithm>
#include <cmath>
#include <complex>

namespace sound {
namespace {

constexpr double kPi = 3.14159265358979323846;

// BS.1770-4's pre-filter, given there for 48 kHz; these are its analog prototypes, from which
// the coefficients for any rate follow.
constexpr double kShelfHz = 1681.974450955533;
constexpr double kShelfGainDb = 3.999843853973347;
constexpr double kShelfQ = 0.7071752369554196;
constexpr double kHighPassHz = 38.13547087602444;
constexpr double kHighPassQ = 0.5003270373238773;
// The standard's offset, so that a 1-kHz sine at 0 dBFS in one channel reads -3.01 LUFS.
constexpr double kLoudnessOffset = -0.691;

// IEC 61672's A-weighting poles.
constexpr double kA1Hz = 20.598997;
constexpr double kA2Hz = 107.65265;
constexpr double kA3Hz = 737.86223;
constexpr double kA4Hz = 12194.217;
constexpr double kReferenceHz = 1000.0;  // where the A curve is 0 dB

constexpr double kBlockSeconds = 0.4;
constexpr double kHopSeconds = 0.1;  // 75 % overlap
constexpr double kAbsoluteGateLufs = -70.0;
constexpr double kRelativeGateLu = -10.0;
constexpr double kEffectHopSeconds = 0.01;

double BlockLoudness(double meanSquareSum) {
    return kLoudnessOffset + 10.0 * std::log10(std::max(meanSquareSum, 1e-30));
}

// Bilinear transform of s / (s + w) (high-pass) or w / (s + w) (low-pass), w = 2 pi hz.
void FirstOrder(double hz, double rateHz, bool highPass, double& b0, double& b1, double& a1) {
    const double w = 2.0 * kPi * hz;
    const double twoFs = 2.0 * rateHz;
    const double norm = twoFs + w;
    b0 = (highPass ? twoFs : w) / norm;
    b1 = highPass ? -b0 : b0;
    a1 = (w - twoFs) / norm;
}

}  // namespace

WeightingFilter WeightingFilter::KWeighting(double rateHz) {
    WeightingFilter filter;
    {
        const double k = std::tan(kPi * kShelfHz / rateHz);
        const double vh = std::pow(10.0, kShelfGainDb / 20.0);
        const double vb = std::pow(vh, 0.4996667741545416);
        const double a0 = 1.0 + k / kShelfQ + k * k;
        filter.sections.push_back({(vh + vb * k / kShelfQ + k * k) / a0, 2.0 * (k * k - vh) / a0,
                                   (vh - vb * k / kShelfQ + k * k) / a0, 2.0 * (k * k - 1.0) / a0,
                                   (1.0 - k / kShelfQ + k * k) / a0});
    }
    {
        const double k = std::tan(kPi * kHighPassHz / rateHz);
        const double a0 = 1.0 + k / kHighPassQ + k * k;
        filter.sections.push_back(
            {1.0, -2.0, 1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / kHighPassQ + k * k) / a0});
    }
    return filter;
}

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
    filter.gain = std::pow(10.0, -filter.ResponseDb(kReferenceHz, rateHz) / 20.0);
    return filter;
}

double WeightingFilter::Process(double input) {
    double x = input * gain;
    for (Section& s : sections) {
        const double y = s.b0 * x + s.b1 * s.x1 + s.b2 * s.x2 - s.a1 * s.y1 - s.a2 * s.y2;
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

std::vector<double> MomentaryLoudness(const std::vector<float>& stereo, double rateHz) {
    const size_t frames = stereo.size() / 2;
    // Squared K-weighted samples of both channels summed per frame (left and right weigh 1).
    std::vector<double> power(frames);
    WeightingFilter left = WeightingFilter::KWeighting(rateHz);
    WeightingFilter right = WeightingFilter::KWeighting(rateHz);
    for (size_t i = 0; i < frames; ++i) {
        const double l = left.Process(stereo[2 * i]);
        const double r = right.Process(stereo[2 * i + 1]);
        power[i] = l * l + r * r;
    }
    const size_t block = static_cast<size_t>(std::lround(kBlockSeconds * rateHz));
    const size_t hop = static_cast<size_t>(std::lround(kHopSeconds * rateHz));
    std::vector<double> prefix(frames + 1, 0.0);
    for (size_t i = 0; i < frames; ++i) prefix[i + 1] = prefix[i] + power[i];
    std::vector<double> blocks;
    for (size_t start = 0; start + block <= frames; start += hop) {
        blocks.push_back(BlockLoudness((prefix[start + block] - prefix[start]) / block));
    }
    return blocks;
}

double IntegratedLoudness(const std::vector<float>& stereo, double rateHz) {
    const std::vector<double> blocks = MomentaryLoudness(stereo, rateHz);
    // Gating averages the blocks' mean squares, so go back from LUFS to power.
    const auto gatedMean = [&blocks](double gate) {
        double sum = 0.0;
        int count = 0;
        for (const double lufs : blocks) {
            if (lufs <= gate) continue;
            sum += std::pow(10.0, (lufs - kLoudnessOffset) / 10.0);
            ++count;
        }
        return count > 0 ? BlockLoudness(sum / count) : kAbsoluteGateLufs;
    };
    const double ungated = gatedMean(kAbsoluteGateLufs);
    return gatedMean(std::max(kAbsoluteGateLufs, ungated + kRelativeGateLu));
}

double LoudnessRange(const std::vector<float>& stereo, double rateHz) {
    constexpr double kShortTermSeconds = 3.0;
    constexpr double kRangeGateLu = -20.0;
    constexpr double kLowPercentile = 0.10;
    constexpr double kHighPercentile = 0.95;
    // A 3-s window is the power mean of the 400-ms blocks that tile it, one every 400 ms.
    const std::vector<double> blocks = MomentaryLoudness(stereo, rateHz);
    const size_t step = static_cast<size_t>(std::lround(kBlockSeconds / kHopSeconds));
    const size_t tiles = static_cast<size_t>(std::lround(kShortTermSeconds / kBlockSeconds));
    std::vector<double> shortTerm;
    for (size_t start = 0; start + (tiles - 1) * step < blocks.size(); ++start) {
        double sum = 0.0;
        for (size_t tile = 0; tile < tiles; ++tile) {
            sum += std::pow(10.0, (blocks[start + tile * step] - kLoudnessOffset) / 10.0);
        }
        // The tiles cover 2.8 s of the 3; their mean power stands for the whole window.
        shortTerm.push_back(BlockLoudness(sum / tiles));
    }
    double sum = 0.0;
    int count = 0;
    for (const double lufs : shortTerm) {
        if (lufs <= kAbsoluteGateLufs) continue;
        sum += std::pow(10.0, (lufs - kLoudnessOffset) / 10.0);
        ++count;
    }
    if (count == 0) return 0.0;
    const double gate = BlockLoudness(sum / count) + kRangeGateLu;
    std::vector<double> kept;
    for (const double lufs : shortTerm) {
        if (lufs > kAbsoluteGateLufs && lufs > gate) kept.push_back(lufs);
    }
    std::sort(kept.begin(), kept.end());
    const auto at = [&kept](double fraction) {
        return kept[static_cast<size_t>(std::lround(fraction * (kept.size() - 1)))];
    };
    return at(kHighPercentile) - at(kLowPercentile);
}

double LoudestAWeightedDb(const std::vector<float>& mono, double rateHz) {
    WeightingFilter filter = WeightingFilter::AWeighting(rateHz);
    std::vector<double> prefix(mono.size() + 1, 0.0);
    for (size_t i = 0; i < mono.size(); ++i) {
        const double y = filter.Process(mono[i]);
        prefix[i + 1] = prefix[i] + y * y;
    }
    const size_t window = std::min(mono.size(), static_cast<size_t>(kBlockSeconds * rateHz));
    const size_t hop = std::max<size_t>(1, static_cast<size_t>(kEffectHopSeconds * rateHz));
    double loudest = 0.0;
    for (size_t start = 0; window > 0 && start + window <= mono.size(); start += hop) {
        loudest = std::max(loudest, (prefix[start + window] - prefix[start]) / window);
    }
    return 10.0 * std::log10(std::max(loudest, 1e-30));
}

}  // namespace sound
