#pragma once

#include <fftw3.h>

#include <cstddef>
#include <vector>

// The power spectrum of real signals of one length, by FFTW: the plan is made once and run on
// every signal measured.
class PowerSpectrum {
public:
    explicit PowerSpectrum(size_t size);
    ~PowerSpectrum();
    PowerSpectrum(const PowerSpectrum&) = delete;
    PowerSpectrum& operator=(const PowerSpectrum&) = delete;

    // |X[k]|² for k from 0 to size / 2, unnormalised, of the signal zero-padded (or cut) to size.
    const std::vector<double>& Of(const std::vector<double>& signal);

private:
    const size_t size;
    double* const input;
    fftw_complex* const output;
    const fftw_plan plan;
    std::vector<double> power;
};
