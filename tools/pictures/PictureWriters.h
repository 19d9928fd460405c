#pragma once

#include <string>

// One writer per picture file of the game; each writes into dir and is false on failure.
bool WriteTitleScreen(const std::string& dir);
bool WriteWindowImage(const std::string& dir);
bool WriteTileSheet(const std::string& dir);
bool WriteSelectionCursor(const std::string& dir);
bool WriteJewelSheet(const std::string& dir);
bool WriteDialogBox(const std::string& dir);
bool WriteButtonOverlays(const std::string& dir);
bool WritePointers(const std::string& dir);
bool WriteWindowIcon(const std::string& dir);
