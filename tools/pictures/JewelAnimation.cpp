#include "tools/pictures/JewelAnimation.h"

#include <cmath>

namespace {
constexpr double kLightSwing = 0.6;    // radians either side of the rest direction
constexpr double kSweepTravel = 1.75;  // from beyond one corner of the stone to the other
constexpr int kLastFrame = kJewelFrames - 1;
}  // namespace

JewelLook SelectedLook(int frame) {
    const double phase = 2.0 * M_PI * frame / kJewelFrames;
    JewelLook look;
    look.lightTurn = kLightSwing * std::sin(phase);
    look.glow = 0.5 * (1.0 - std::cos(phase));
    look.twinkle = look.glow;
    return look;
}

JewelLook HoverLook(int frame) {
    JewelLook look;
    if (frame <= 0 || frame >= kLastFrame) return look;
    const double progress = static_cast<double>(frame) / kLastFrame;
    look.sweep = -kSweepTravel + 2.0 * kSweepTravel * progress;
    const double bloom = std::sin(M_PI * progress);
    look.twinkle = bloom * bloom;
    return look;
}
