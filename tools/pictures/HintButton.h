#pragma once

#include <cairo.h>

#include "tools/pictures/Canvas.h"

// The hint button: a round crystal in a gold bezel above the caption "HINT".
enum class HintState { kDormant, kGlowing };

// Paints the button with its top-left corner at the user-space origin (52 x 72 pixels).
void PaintHintButton(cairo_t* cr, HintState state);

// Turns the dormant crystal, painted at (left, top) on the canvas, into tinted glass of
// kHintGlassOpacity, so the glow drawn beneath it shines through while black leaves it as
// painted.
void MakeHintCrystalGlass(Canvas& canvas, int left, int top);
