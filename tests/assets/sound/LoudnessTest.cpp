#include <gtest/gtest.h>

#include <cmath>

#include "tools/sound/Loudness.h"

namespace {

constexpr double kRateHz = 22050.0;
constexpr double kPi = 3.14159265358979323846;

// Interleaved stereo: a sine of the given level in dBFS in both channels, then silence.
std::vector<float> Sine(double hz, double dbfs, double seconds, double silentSeconds = 0.0) {
    const double amplitude = std::pow(10.0, dbfs / 20.0);
    const size_t frames = static_cast<size_t>(seconds * kRateHz);
    std::vector<float> stereo(2 * static_cast<size_t>((seconds + silentSeconds) * kRateHz), 0.0f);
    for (size_t i = 0; i < frames; ++i) {
        stereo[2 * i] = stereo[2 * i + 1] =
            static_cast<float>(amplitude * std::sin(2.0 * kPi * hz * i / kRateHz));
    }
    return stereo;
}

// The standard's own calibration: a 997-Hz sine at -20 dBFS in left and right reads -20 LUFS
// (-23.01 for one channel, plus 3.01 for the second).
TEST(Loudness, ReadsTheCalibrationToneAtItsLevel) {
    EXPECT_NEAR(sound::IntegratedLoudness(Sine(997.0, -20.0, 5.0), kRateHz), -20.0, 0.1);
}

// Pauses under the gates do not pull the reading down (only the few blocks straddling the
// tone's end, partly silent, pass the gate and lower it a little); K-weighting lifts the treble.
TEST(Loudness, GatesSilenceAndWeighsTreble) {
    EXPECT_NEAR(sound::IntegratedLoudness(Sine(997.0, -20.0, 5.0, 5.0), kRateHz), -20.0, 0.2);
    EXPECT_NEAR(sound::IntegratedLoudness(Sine(4000.0, -20.0, 5.0), kRateHz), -16.3, 0.4);
    EXPECT_LT(sound::IntegratedLoudness(std::vector<float>(2 * 22050 * 3, 0.0f), kRateHz), -69.0);
}

// Ten seconds of a sine at -20 dBFS, then ten at -32: the range is the 12 LU between them;
// a steady tone has none.
TEST(Loudness, RangeSpansTheLoudAndTheQuiet) {
    std::vector<float> twoLevels = Sine(997.0, -20.0, 10.0);
    const std::vector<float> quiet = Sine(997.0, -32.0, 10.0);
    twoLevels.insert(twoLevels.end(), quiet.begin(), quiet.end());
    EXPECT_NEAR(sound::LoudnessRange(twoLevels, kRateHz), 12.0, 0.3);
    EXPECT_NEAR(sound::LoudnessRange(Sine(997.0, -20.0, 10.0), kRateHz), 0.0, 0.1);
}

// IEC 61672's table: 0 dB at 1 kHz, -19.1 dB at 100 Hz, -8.6 dB at 250 Hz, +1.2 at 2.5 kHz.
TEST(Loudness, AWeightingFollowsTheStandardsTable) {
    const sound::WeightingFilter a = sound::WeightingFilter::AWeighting(kRateHz);
    EXPECT_NEAR(a.ResponseDb(1000.0, kRateHz), 0.0, 0.01);
    EXPECT_NEAR(a.ResponseDb(100.0, kRateHz), -19.1, 0.2);
    EXPECT_NEAR(a.ResponseDb(250.0, kRateHz), -8.6, 0.2);
    EXPECT_NEAR(a.ResponseDb(2500.0, kRateHz), 1.3, 0.3);
    std::vector<float> tone;
    for (int i = 0; i < 22050; ++i)
        tone.push_back(0.1f * std::sin(2.0 * kPi * 1000.0 * i / kRateHz));
    EXPECT_NEAR(sound::LoudestAWeightedDb(tone, kRateHz), -23.0, 0.1);  // RMS of a -20 dB sine
}

}  // namespace
