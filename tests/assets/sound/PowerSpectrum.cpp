/*
 * Owns FFTW's buffers and plan, and turns signals into squared magnitudes.
 */
#include "tests/assets/sound/PowerSpectrum.h"

#include <algorithm>

// Members initialise in declaration order, so the plan must stay declared after the size and
// buffers it uses.
PowerSpectrum::PowerSpectrum(size_t size)
    : size(size),
      input(fftw_alloc_real(size)),
      output(fftw_alloc_complex(size / 2 + 1)),
      plan(fftw_plan_dft_r2c_1d(static_cast<int>(size), input, output, FFTW_ESTIMATE)),
      power(size / 2 + 1) {}

PowerSpectrum::~PowerSpectrum() {
    fftw_destroy_plan(plan);
    fftw_free(output);
    fftw_free(input);
}

// The result refers to a member that the next call overwrites.
const std::vector<double>& PowerSpectrum::Of(const std::vector<double>& signal) {
    const size_t used = std::min(size, signal.size());
    std::copy_n(signal.begin(), used, input);
    std::fill(input + used, input + size, 0.0);
    fftw_execute(plan);
    for (size_t k = 0; k < power.size(); ++k) {
        power[k] = output[k][0] * output[k][0] + output[k][1] * output[k][1];
    }
    return power;
}
