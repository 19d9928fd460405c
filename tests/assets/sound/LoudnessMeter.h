#pragma once

#include <vector>

// The music's loudness read on the broadcast meter, libebur128, from interleaved stereo at
// rateHz (full scale ±1).

// Integrated loudness (ITU-R BS.1770), in LUFS; minus infinity for silence.
double IntegratedLoudness(const std::vector<float>& stereo, unsigned long rateHz);

// Loudness range (EBU Tech 3342), in LU.
double LoudnessRange(const std::vector<float>& stereo, unsigned long rateHz);
