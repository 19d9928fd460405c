/*
 * Seeds a square lattice with repeatable random values, then blends the four around a point into
 * smooth noise that Fractal layers at doubling frequencies.
 */
#include "tools/pictures/Noise.h"

#include <cmath>

#include "tools/pictures/Random.h"

namespace {
double SmoothStep(double t) {
    return t * t * (3.0 - 2.0 * t);
}

int Wrap(int value, int size) {
    // The remainder takes the sign of value, so -1 with size 24 gives -1, then 23.
    return ((value % size) + size) % size;
}
}  // namespace

TiledNoise::TiledNoise(int latticeSize, uint64_t seed) : size(latticeSize) {
    Random random(seed);
    values.resize(static_cast<size_t>(size) * size);
    for (double& value : values) value = random.Unit();
}

double TiledNoise::Corner(int x, int y) const {
    return values[static_cast<size_t>(Wrap(y, size)) * size + Wrap(x, size)];
}

double TiledNoise::At(double x, double y) const {
    // Floor, unlike a cast, keeps the fraction in [0, 1) below zero: -0.25 gives cell -1 and
    // fraction 0.75.
    const double fx = std::floor(x);
    const double fy = std::floor(y);
    const int ix = static_cast<int>(fx);
    const int iy = static_cast<int>(fy);
    const double tx = SmoothStep(x - fx);
    const double ty = SmoothStep(y - fy);
    const double top = Corner(ix, iy) + (Corner(ix + 1, iy) - Corner(ix, iy)) * tx;
    const double bottom = Corner(ix, iy + 1) + (Corner(ix + 1, iy + 1) - Corner(ix, iy + 1)) * tx;
    return top + (bottom - top) * ty;
}

double TiledNoise::Fractal(double x, double y, int octaves) const {
    double sum = 0.0;
    double weight = 0.5;
    double total = 0.0;
    double scale = 1.0;
    for (int octave = 0; octave < octaves; ++octave) {
        sum += At(x * scale, y * scale) * weight;
        total += weight;
        weight *= 0.5;
        scale *= 2.0;
    }
    // Four octaves weigh 0.9375 together; dividing restores the 0 to 1 range. Needs at least one
    // octave.
    return sum / total;
}
