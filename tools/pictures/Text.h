#pragma once

#include <cairo.h>

// The narrow bold face of the game's own texts; captions and lettering use it.
constexpr const char* kCaptionFamily = "Roboto Condensed";
// A heavier face for the large title lettering.
constexpr const char* kTitleFamily = "Roboto Black";

struct TextStyle {
    const char* family = kCaptionFamily;
    cairo_font_weight_t weight = CAIRO_FONT_WEIGHT_BOLD;
    double size = 20.0;     // pixels
    double tracking = 0.0;  // extra pixels between letters
};

// Selects the style's face with fixed font options, so the output does not depend on the
// desktop's hinting settings.
void SelectTextStyle(cairo_t* cr, const TextStyle& style);

// Width of text in the style, tracking included.
double TextWidth(cairo_t* cr, const char* text, const TextStyle& style);

// Adds text to the current path, its baseline starting at (x, y).
void TextPath(cairo_t* cr, const char* text, const TextStyle& style, double x, double y);

// Adds text to the path centred on centreX, with its capital letters centred on centreY.
void CentredTextPath(cairo_t* cr, const char* text, const TextStyle& style, double centreX,
                     double centreY);
