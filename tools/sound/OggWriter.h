#pragma once

#include <vector>

#include "tools/sound/Synth.h"

namespace sound {

// Encodes a mono signal at kSampleRate as an Ogg Vorbis file. The same signal always gives the
// same bytes: the stream serial and the encoder's block size are fixed.
std::vector<unsigned char> EncodeOggVorbis(const Signal& mono);

}  // namespace sound
