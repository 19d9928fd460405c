#pragma once

#include <optional>

#include "tools/sound/S3mWriter.h"

// The three pieces of the game's music. Each comes back empty when its score does not fill its
// patterns exactly, which would put the parts out of step.
namespace sound {

std::optional<Module> ComposeAutonomus();  // the title music: calm, inviting
std::optional<Module> ComposeDataJack();   // a spare piece
std::optional<Module> ComposeNetwork();    // the music during play: lively, light

}  // namespace sound
