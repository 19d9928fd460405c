#pragma once

#include <cairo.h>

#include "tools/pictures/PanelLayout.h"

enum class ButtonState { kPlain, kPushed, kSelected };

// Which corners of a button are rounded: the normal and timed buttons form one bar.
enum class ButtonShape { kRounded, kLeftHalf, kRightHalf };

// A button with a gold rim and a caption, filling box in the current user space.
void PaintButton(cairo_t* cr, const Box& box, const char* caption, ButtonState state,
                 ButtonShape shape);
