#pragma once

#include <cairo.h>

// The game's mark, shared by the window icon and the desktop icons: a ruby on the frame's night
// blue, lit from the centre. Both paint into the square (0, 0)-(size, size) of the current
// transform, with the proportions of the 32-pixel window icon.

// The night-blue ground as a radial gradient; the caller sets it as the source and owns it.
cairo_pattern_t* IconGround(double size);

// The ruby, centred on the square.
void PaintIconJewel(cairo_t* cr, double size);
