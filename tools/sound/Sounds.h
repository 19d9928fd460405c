#pragma once

#include <string>

// Writes the 23 Ogg Vorbis samples into dir; false on a write failure.
bool WriteSounds(const std::string& dir);
// Writes the three S3M music modules into dir; false on a write failure.
bool WriteMusic(const std::string& dir);
