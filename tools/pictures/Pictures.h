#pragma once

#include <string>

// Writes every picture and the window icon into dir; false on a write failure.
bool WritePictures(const std::string& dir);
