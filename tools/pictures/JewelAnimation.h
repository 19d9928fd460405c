#pragma once

#include "tools/pictures/JewelPainter.h"

constexpr int kJewelFrames = 15;  // per animation row of the sprite sheet

// The selected animation loops: the light swings to and fro while a halo swells and fades.
// Frame 0 is the still jewel.
JewelLook SelectedLook(int frame);

// The hover animation sweeps a band of light across the stone; its first and last frames
// are the still jewel, so it starts and ends without a jump.
JewelLook HoverLook(int frame);
