#pragma once

#include <cairo.h>

#include "tools/pictures/Canvas.h"

// The gold and stone trimmings of the window frame, the panel, the title and the dialog box.

// A bevelled gold band along the inside of the rounded rectangle (x, y, width, height).
void PaintGoldRim(cairo_t* cr, double x, double y, double width, double height, double radius,
                  double thickness);

// A thin gold rule centred on (centreX, y), fading at both ends, with a diamond in its middle.
void PaintGoldRule(cairo_t* cr, double centreX, double y, double halfLength, double thickness,
                   double diamond);

// Fills the current path (lettering, usually) with polished gold over a dark outline and a
// drop shadow; top and bottom bound the gold's gradient.
void PaintGoldLettering(cairo_t* cr, double outlineWidth, double shadowOffset, double top,
                        double bottom);

// Fills the canvas with dark stone, faintly mottled, shading from top to bottom.
void PaintStone(Canvas& canvas, const Colour& top, const Colour& bottom, unsigned seed);

// The seven jewel kinds in a row centred on (centreX, centreY), each of the given radius.
void PaintJewelRow(cairo_t* cr, double centreX, double centreY, double radius, double spacing);
