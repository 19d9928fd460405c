#pragma once

#include <cairo.h>

#include <array>
#include <string>

// The pixel sizes of the desktop icon in the hicolor theme.
constexpr std::array<int, 6> kAppIconSizes = {16, 32, 48, 64, 128, 256};

// Paints the desktop icon into the square (0, 0)-(size, size) of the current transform: the
// game's mark, as on the window icon, on a tile with rounded, clear corners.
void PaintAppIcon(cairo_t* cr, double size);

// Writes the icon theme folder under dir: hicolor/NxN/apps/glintrow.png for every size, each
// painted at that size, and hicolor/scalable/apps/glintrow.svg; false on a write failure.
bool WriteAppIcons(const std::string& dir);
