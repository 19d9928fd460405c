#include <cmath>

#include "tools/sound/Recipes.h"

namespace sound {
namespace {

// A tiny tuned knock: a short-lived partial or two over a burst of filtered noise.
Signal Tick(double hz, double ringSeconds, Biquad noiseFilter, double noiseSeconds,
            float noiseLevel, std::uint32_t seed) {
    Signal out = StruckTone(hz, {{1.0, 1.0, ringSeconds}, {2.7, 0.3, ringSeconds * 0.5}},
                            ringSeconds * 6.0, 0.0005);
    MixInto(out, NoiseHit(noiseFilter, 0.0003, noiseSeconds, noiseSeconds * 6.0, seed), 0,
            noiseLevel);
    return out;
}

}  // namespace

Signal Select() {
    // Crisp and short: the jewel is picked up.
    return Tick(2600.0, 0.006, Biquad::HighPass(2500.0, 0.7), 0.004, 0.8f, 0x5EED0400);
}

Signal Click() {
    return Tick(1800.0, 0.008, Biquad::BandPass(3000.0, 0.8), 0.004, 0.7f, 0x5EED0401);
}

Signal MenuClick() {
    // A small woodblock.
    return Tick(1200.0, 0.02, Biquad::BandPass(2500.0, 0.8), 0.003, 0.4f, 0x5EED0402);
}

Signal SidebarClick() {
    return Tick(800.0, 0.018, Biquad::BandPass(1800.0, 0.8), 0.003, 0.4f, 0x5EED0403);
}

Signal GemOnGem() {
    // Stone on stone, muffled: inharmonic partials that die within a tenth of a second, on an
    // A so that it sits in the key of the music.
    constexpr double kKnockHz = 440.0;
    Signal out = StruckTone(
        kKnockHz, {{1.0, 1.0, 0.03}, {2.32, 0.6, 0.018}, {4.13, 0.3, 0.01}, {6.7, 0.12, 0.006}},
        0.12, 0.0008);
    MixInto(out, NoiseHit(Biquad::LowPass(2500.0, 0.7), 0.0003, 0.004, 0.03, 0x5EED0404), 0, 0.5f);
    Biquad muffle = Biquad::LowPass(3500.0, 0.7);
    for (float& frame : out) frame = muffle.Process(frame);
    return out;
}

Signal Explode() {
    // A burst of noise whose brightness falls away, over a deep thump and some crackle.
    constexpr double kSeconds = 1.3;
    Noise noise(0x5EED0405);
    Biquad body;
    Signal out(Frames(kSeconds));
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = Seconds(static_cast<int>(i));
        body.SetLowPass(150.0 + 4000.0 * Decay(t, 0.15), 0.8);
        out[i] = body.Process(noise.Next()) * static_cast<float>(Rise(t, 0.003) * Decay(t, 0.3));
    }
    MixInto(out, PitchDrop(90.0, 38.0, 0.08, 0.3, kSeconds), 0, 0.7f);
    Noise crackle(0x5EED0406);
    Biquad crackleTone = Biquad::BandPass(1500.0, 1.5);
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = Seconds(static_cast<int>(i));
        const bool pop = crackle.Next() > 0.997f;  // a few hundred pops a second, thinning out
        out[i] += crackleTone.Process(pop ? 1.0f : 0.0f) * static_cast<float>(0.8 * Decay(t, 0.25));
    }
    return out;
}

Signal Whirlpool() {
    // Noise through a resonance that circles round and climbs, the sound of water spinning.
    constexpr double kSeconds = 1.4;
    constexpr double kFallSeconds = 0.9;
    constexpr double kSwirlHz = 5.0;
    Noise noise(0x5EED0407);
    Biquad resonance;
    Signal out(Frames(kSeconds));
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = Seconds(static_cast<int>(i));
        const double climb = 400.0 * std::pow(2.0, 2.2 * t / kSeconds);
        const double swirl = 1.0 + 0.45 * std::sin(kTwoPi * kSwirlHz * t * (1.0 + 0.5 * t));
        resonance.SetBandPass(climb * swirl, 4.0);
        const double fall =
            t > kFallSeconds ? Rise(t - kFallSeconds, kSeconds - kFallSeconds) : 0.0;
        const double level = Rise(t, 0.25) * (1.0 - fall);
        out[i] = resonance.Process(noise.Next()) * static_cast<float>(level);
    }
    return out;
}

}  // namespace sound
