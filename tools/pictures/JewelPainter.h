#pragma once

#include <cairo.h>

#include "tools/pictures/JewelCut.h"

// What changes between the frames of a jewel's animations; the defaults are the still jewel.
struct JewelLook {
    double lightTurn = 0.0;  // radians the light has swung round from its rest direction
    double glow = 0.0;       // 0..1: halo behind the stone and extra brightness
    double sweep = -10.0;    // where a band of light crosses the stone, along the diagonal
    double twinkle = 0.0;    // 0..1: size of the extra sparkle on the stone
};

constexpr double kNoSweep = -10.0;  // a sweep position far outside every stone

// Paints a stone of the given cut centred on the user-space origin, about one unit in radius.
void PaintCut(cairo_t* cr, const JewelCut& cut, const JewelLook& look);

// Paints jewel kind 0..6 centred on the user-space origin, about one unit in radius;
// the caller's transform places and sizes it.
void PaintJewel(cairo_t* cr, int kind, const JewelLook& look);

// Paints a four-pointed sparkle of the given radius at (x, y), in the current transform.
void PaintSparkle(cairo_t* cr, double x, double y, double radius, double alpha);
