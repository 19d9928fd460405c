#pragma once

#include <vector>

#include "tools/sound/Synth.h"

// The game's 23 sound samples: each a recipe for a raw sound, then brought to the common level.
namespace sound {

struct SoundEffect {
    const char* fileName;
    Signal (*recipe)();
};

const std::vector<SoundEffect>& SoundEffects();

// The effect's sound, levelled like all the others and ready to encode.
Signal Render(const SoundEffect& effect);

}  // namespace sound
