/*
 * Measures text and turns it into cairo paths, leaving colour and filling to the caller. Measuring
 * and drawing select the same style and step by the same advances, so a width from TextWidth
 * matches what TextPath lays out.
 */
#include "tools/pictures/Text.h"

#include <string>

namespace {
// Capitals of the faces we use stand about this share of the em above the baseline.
constexpr double kCapHeight = 0.711;

double Advance(cairo_t* cr, const std::string& glyph) {
    cairo_text_extents_t extents;
    cairo_text_extents(cr, glyph.c_str(), &extents);
    return extents.x_advance;
}
}  // namespace

void SelectTextStyle(cairo_t* cr, const TextStyle& style) {
    cairo_select_font_face(cr, style.family, CAIRO_FONT_SLANT_NORMAL, style.weight);
    cairo_set_font_size(cr, style.size);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    // Without hinting, advances are not rounded to whole pixels, so a measured width scales evenly
    // with the font size.
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
}

double TextWidth(cairo_t* cr, const char* text, const TextStyle& style) {
    // The style stays selected afterwards, and the title relies on that when it measures a single
    // letter.
    SelectTextStyle(cr, style);
    if (style.tracking == 0.0) return Advance(cr, text);
    const std::string all = text;
    double width = 0.0;
    for (size_t i = 0; i < all.size(); ++i) {
        // No gap follows the last letter: 13 letters tracked by 3 pixels gain 36.
        width += Advance(cr, all.substr(i, 1)) + (i + 1 < all.size() ? style.tracking : 0.0);
    }
    return width;
}

void TextPath(cairo_t* cr, const char* text, const TextStyle& style, double x, double y) {
    SelectTextStyle(cr, style);
    if (style.tracking == 0.0) {
        cairo_move_to(cr, x, y);
        cairo_text_path(cr, text);
        return;
    }
    // Letter by letter, so the tracking can open the word up.
    const std::string all = text;
    for (size_t i = 0; i < all.size(); ++i) {
        // Each byte counts as one letter, so tracked text must be plain ASCII.
        const std::string glyph = all.substr(i, 1);
        cairo_move_to(cr, x, y);
        cairo_text_path(cr, glyph.c_str());
        x += Advance(cr, glyph) + style.tracking;
    }
}

void CentredTextPath(cairo_t* cr, const char* text, const TextStyle& style, double centreX,
                     double centreY) {
    const double width = TextWidth(cr, text, style);
    // Since y grows downward, the baseline goes half a capital's height below centreY: about 4.6
    // pixels at size 13.
    TextPath(cr, text, style, centreX - width / 2.0, centreY + style.size * kCapHeight / 2.0);
}
