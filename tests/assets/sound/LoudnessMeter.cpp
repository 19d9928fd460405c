/*
 * Each reading feeds the whole signal to a fresh libebur128 meter through Heard and then asks it
 * for one figure. If the meter fails to open or refuses the frames, the result stays NaN, which
 * fails any ordered comparison in a test.
 */
#include "tests/assets/sound/LoudnessMeter.h"

#include <ebur128.h>

#include <cmath>
#include <memory>

namespace {

constexpr unsigned kStereo = 2;

struct MeterCloser {
    void operator()(ebur128_state* meter) const { ebur128_destroy(&meter); }
};

// A meter that has heard the whole signal, or nothing when it would not open.
std::unique_ptr<ebur128_state, MeterCloser> Heard(const std::vector<float>& stereo,
                                                  unsigned long rateHz, int mode) {
    std::unique_ptr<ebur128_state, MeterCloser> meter(ebur128_init(kStereo, rateHz, mode));
    // The library counts frames, not samples: 44,100 interleaved floats are 22,050 stereo frames.
    if (meter != nullptr && ebur128_add_frames_float(meter.get(), stereo.data(),
                                                     stereo.size() / kStereo) != EBUR128_SUCCESS) {
        meter.reset();
    }
    return meter;
}

}  // namespace

double IntegratedLoudness(const std::vector<float>& stereo, unsigned long rateHz) {
    double lufs = NAN;
    // The mode fixes what the meter gathers, so it must match the query below.
    const auto meter = Heard(stereo, rateHz, EBUR128_MODE_I);
    if (meter != nullptr) ebur128_loudness_global(meter.get(), &lufs);
    return lufs;
}

double LoudnessRange(const std::vector<float>& stereo, unsigned long rateHz) {
    double range = NAN;
    const auto meter = Heard(stereo, rateHz, EBUR128_MODE_LRA);
    if (meter != nullptr) ebur128_loudness_range(meter.get(), &range);
    return range;
}
