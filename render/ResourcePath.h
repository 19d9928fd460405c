#pragma once

#include <string>

// Resource file names are written with the backslash as folder separator, as the game's
// resource tables list them; this maps them to the separator of the platform we run on.
std::string ResourcePath(const char* name);
