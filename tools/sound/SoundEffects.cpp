#include "tools/sound/SoundEffects.h"

#include <algorithm>
#include <cmath>

#include "tools/sound/Loudness.h"
#include "tools/sound/Recipes.h"

namespace sound {
namespace {

// A tick or knock (under a quarter second) is brought to the same RMS over its loudest 50 ms;
// the ear hears so short a sound by its energy alone...
constexpr double kLoudnessWindowSeconds = 0.05;
constexpr double kTargetRmsDb = -17.0;
// ...and every longer sound to the same A-weighted level over its loudest 400 ms, since it is
// heard as a note or a noise: low, dull sounds need more energy to sound as loud as bright ones.
constexpr double kShortestLastingSeconds = 0.25;
constexpr double kTargetAWeightedDb = -20.0;
// ...unless that would push its peak past this: the encoder can overshoot by a decibel or so,
// and the decoded sound must stay below -1 dBFS.
constexpr double kPeakCeilingDb = -3.0;
// Tails quieter than this below the peak are cut off.
constexpr double kTailFloorDb = -48.0;
constexpr double kEdgeFadeInSeconds = 0.001;
constexpr double kEdgeFadeOutSeconds = 0.008;

Signal Combo2() {
    return Combo(2);
}
Signal Combo3() {
    return Combo(3);
}
Signal Combo4() {
    return Combo(4);
}
Signal Combo5() {
    return Combo(5);
}
Signal Combo6() {
    return Combo(6);
}
Signal Combo7() {
    return Combo(7);
}

void TrimTail(Signal& signal) {
    const float floor = Peak(signal) * static_cast<float>(DecibelsToGain(kTailFloorDb));
    const auto last = std::find_if(signal.rbegin(), signal.rend(),
                                   [floor](float frame) { return std::fabs(frame) > floor; });
    signal.resize(static_cast<size_t>(signal.rend() - last));
}

}  // namespace

const std::vector<SoundEffect>& SoundEffects() {
    static const std::vector<SoundEffect> kEffects = {
        {"bad2.ogg", BadMove},
        {"click2.ogg", Click},
        {"combo22.ogg", Combo2},
        {"combo32.ogg", Combo3},
        {"combo42.ogg", Combo4},
        {"combo52.ogg", Combo5},
        {"combo62.ogg", Combo6},
        {"combo72.ogg", Combo7},
        {"excellent1.ogg", Excellent},
        {"explode2.ogg", Explode},
        {"gameover1.ogg", GameOver},
        {"gemongem2.ogg", GemOnGem},
        {"go1.ogg", Go},
        {"goodbye1.ogg", Goodbye},
        {"gotset2.ogg", GotSet},
        {"gotsetbig2.ogg", GotSetBig},
        {"levelup1.ogg", LevelUp},
        {"menuclick.ogg", MenuClick},
        {"Select.ogg", Select},
        {"sidebarclick2.ogg", SidebarClick},
        {"warning1.ogg", Warning},
        {"welcome1.ogg", Welcome},
        {"whirlpool1.ogg", Whirlpool},
    };
    return kEffects;
}

Signal Render(const SoundEffect& effect) {
    Signal signal = effect.recipe();
    RemoveDc(signal);
    TrimTail(signal);
    FadeEdges(signal, kEdgeFadeInSeconds, kEdgeFadeOutSeconds);
    const bool lasts = Seconds(static_cast<int>(signal.size())) >= kShortestLastingSeconds;
    const double loudnessGain =
        lasts ? DecibelsToGain(kTargetAWeightedDb - LoudestAWeightedDb(signal, kSampleRate))
              : DecibelsToGain(kTargetRmsDb) /
                    std::max(LoudestRms(signal, kLoudnessWindowSeconds), 1e-9);
    const double peak = std::max<double>(Peak(signal), 1e-9);
    const double gain = std::min(loudnessGain, DecibelsToGain(kPeakCeilingDb) / peak);
    Scale(signal, static_cast<float>(gain));
    return signal;
}

}  // namespace sound
