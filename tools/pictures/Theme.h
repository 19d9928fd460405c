#pragma once

#include "tools/pictures/Canvas.h"

// The colours shared by the window frame, the panel, its buttons and the dialog box:
// night-blue stone trimmed with gold.
namespace Theme {
constexpr Colour kNight = {0.075, 0.063, 0.16};  // the stone of the frame
constexpr Colour kDusk = {0.15, 0.125, 0.29};    // raised panel surfaces
constexpr Colour kGold = {0.84, 0.66, 0.3};
constexpr Colour kGoldLight = {1.0, 0.93, 0.66};
constexpr Colour kGoldDark = {0.42, 0.28, 0.08};
constexpr Colour kCream = {0.99, 0.95, 0.84};        // captions
constexpr Colour kFaceTop = {0.27, 0.22, 0.5};       // button face, top
constexpr Colour kFaceBottom = {0.11, 0.085, 0.25};  // button face, bottom
}  // namespace Theme
