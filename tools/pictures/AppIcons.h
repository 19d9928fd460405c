#pragma once

#include <cairo.h>

#include <array>
#include <string>

// The pixel sizes of the desktop icon in the hicolor theme.
constexpr std::array<int, 6> kAppIconSizes = {16, 32, 48, 64, 128, 256};
// The pixel sizes of the web page's icons, as a phone asks for them when the page is installed.
constexpr std::array<int, 2> kWebIconSizes = {192, 512};

// Paints the desktop icon into the square (0, 0)-(size, size) of the current transform: the
// game's mark, as on the window icon, on a tile with rounded, clear corners.
void PaintAppIcon(cairo_t* cr, double size);

// Writes the icon theme folder under dir: hicolor/NxN/apps/glintrow.png for every size, each
// painted at that size, and hicolor/scalable/apps/glintrow.svg; and web/glintrow-N.png for the
// web page; false on a write failure.
bool WriteAppIcons(const std::string& dir);
