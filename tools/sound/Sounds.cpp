#include "tools/sound/Sounds.h"

bool WriteSounds(const std::string&) { return true; }
bool WriteMusic(const std::string&) { return true; }
