#include <gtest/gtest.h>

#include <cmath>

#include "tools/sound/Loudness.h"

namespace {

constexpr double kRateHz = 22050.0;
constexpr double kPi = 3.14159265358979323846;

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
