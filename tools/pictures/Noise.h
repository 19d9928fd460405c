#pragma once

#include <cstdint>
#include <vector>

// Smooth value noise on a square lattice that wraps around, so a texture made from it
// has no seam at its edges. Values lie in [0, 1].
class TiledNoise {
public:
    TiledNoise(int latticeSize, uint64_t seed);

    // Noise at (x, y) in lattice units; both wrap at latticeSize.
    double At(double x, double y) const;

    // Several octaves, each at twice the frequency and half the weight of the one before.
    double Fractal(double x, double y, int octaves) const;

private:
    double Corner(int x, int y) const;

    const int size;
    std::vector<double> values;
};
