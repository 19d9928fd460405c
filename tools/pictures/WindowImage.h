#pragma once

#include "tools/pictures/Canvas.h"

// Paints the whole window image onto a 640 x 480 canvas: the frame, the open board hole and
// the panel with every button in its plain state.
void PaintWindow(Canvas& window);
