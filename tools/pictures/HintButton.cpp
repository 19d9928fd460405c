/*
 * Paints the hint button, a crystal in a gold setting above a caption, dim or glowing, and can
 * turn the painted crystal into glass. PaintHintButton layers setting, crystal, glow and caption,
 * measuring from the button's top left corner. MakeHintCrystalGlass is a separate, later step on
 * the pixels themselves: it sets the alpha inside the crystal of a button already drawn at (left,
 * top).
 */
#include "tools/pictures/HintButton.h"

#include <algorithm>
#include <cmath>

#include "tools/pictures/JewelCut.h"
#include "tools/pictures/JewelPainter.h"
#include "tools/pictures/PanelLayout.h"
#include "tools/pictures/Text.h"
#include "tools/pictures/Theme.h"

namespace {
constexpr double kBezelRadius = 23.0;     // pixels, outer edge of the gold setting
constexpr double kBezelWidth = 5.0;       // pixels
constexpr double kCaptionCentreY = 62.0;  // pixels below the button's top
constexpr double kCaptionSize = 15.0;     // pixels
constexpr double kGlassEdge = 1.5;        // pixels inside the crystal's rim that stay opaque

// Works on its own copy of cut 0 and changes the three colours, leaving the shape as it is.
JewelCut CrystalCut(HintState state) {
    JewelCut cut = CutOfKind(0);  // a round brilliant
    if (state == HintState::kGlowing) {
        cut.dark = {0.1, 0.55, 0.62};
        cut.base = {0.45, 0.9, 0.95};
        cut.light = {0.92, 1.0, 1.0};
    } else {
        // Dim enough that every channel fits under the glass opacity.
        cut.dark = {0.01, 0.06, 0.08};
        cut.base = {0.05, 0.22, 0.26};
        cut.light = {0.25, 0.42, 0.44};
    }
    return cut;
}

void PaintBezel(cairo_t* cr, HintState state) {
    const double glow = state == HintState::kGlowing ? 1.0 : 0.0;
    cairo_arc(cr, kHintCrystalCentreX, kHintCrystalCentreY, kBezelRadius, 0.0, 2.0 * M_PI);
    // Runs over 46 pixels, the setting's diameter at kBezelRadius 23. The ends are fixed numbers,
    // so a change of radius or centre must change them too.
    cairo_pattern_t* gold = cairo_pattern_create_linear(0.0, 3.0, 0.0, 49.0);
    AddColourStop(gold, 0.0, Shade(Theme::kGoldLight, 1.0 + 0.3 * glow));
    AddColourStop(gold, 0.5, Shade(Theme::kGold, 1.0 + 0.2 * glow));
    AddColourStop(gold, 1.0, Theme::kGoldDark);
    cairo_set_source(cr, gold);
    cairo_fill(cr);
    cairo_pattern_destroy(gold);
    // The seat of the crystal, a dark well inside the setting.
    cairo_arc(cr, kHintCrystalCentreX, kHintCrystalCentreY, kBezelRadius - kBezelWidth, 0.0,
              2.0 * M_PI);
    SetColour(cr, {0.02, 0.02, 0.05});
    cairo_fill(cr);
    cairo_set_line_width(cr, 1.0);
    cairo_arc(cr, kHintCrystalCentreX, kHintCrystalCentreY, kBezelRadius - 0.5, 0.0, 2.0 * M_PI);
    SetColour(cr, {0.1, 0.06, 0.02, 0.9});
    cairo_stroke(cr);
}

void PaintGlow(cairo_t* cr) {
    cairo_pattern_t* glow =
        cairo_pattern_create_radial(kHintCrystalCentreX, kHintCrystalCentreY, 0.0,
                                    kHintCrystalCentreX, kHintCrystalCentreY, kHintCrystalRadius);
    cairo_pattern_add_color_stop_rgba(glow, 0.0, 1.0, 1.0, 1.0, 0.95);
    cairo_pattern_add_color_stop_rgba(glow, 0.6, 0.7, 1.0, 1.0, 0.5);
    // Alpha falls to 0 exactly at the crystal's radius, so the glow ends without a visible border.
    cairo_pattern_add_color_stop_rgba(glow, 1.0, 0.5, 0.95, 1.0, 0.0);
    cairo_set_source(cr, glow);
    cairo_arc(cr, kHintCrystalCentreX, kHintCrystalCentreY, kHintCrystalRadius, 0.0, 2.0 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(glow);
}

void PaintCaption(cairo_t* cr, HintState state) {
    TextStyle style;
    style.size = kCaptionSize;
    style.tracking = 1.5;
    CentredTextPath(cr, "HINT", style, kHintCrystalCentreX, kCaptionCentreY + 1.2);
    SetColour(cr, {0.0, 0.0, 0.0, 0.7});
    cairo_fill(cr);
    CentredTextPath(cr, "HINT", style, kHintCrystalCentreX, kCaptionCentreY);
    SetColour(cr, state == HintState::kGlowing ? Theme::kGoldLight : Theme::kCream);
    cairo_fill(cr);
}
}  // namespace

void PaintHintButton(cairo_t* cr, HintState state) {
    cairo_save(cr);
    PaintBezel(cr, state);
    cairo_save(cr);
    cairo_translate(cr, kHintCrystalCentreX, kHintCrystalCentreY);
    // One unit now equals the crystal's radius, the space the cut is painted in. The restore below
    // must come before the glow and caption, which count in pixels.
    cairo_scale(cr, kHintCrystalRadius, kHintCrystalRadius);
    JewelLook look;
    look.glow = state == HintState::kGlowing ? 1.0 : 0.0;
    look.twinkle = look.glow;
    PaintCut(cr, CrystalCut(state), look);
    cairo_restore(cr);
    if (state == HintState::kGlowing) PaintGlow(cr);
    PaintCaption(cr, state);
    cairo_restore(cr);
}

// The canvas must contain the whole crystal, since rows and columns are not checked against its
// size.
void MakeHintCrystalGlass(Canvas& canvas, int left, int top) {
    const double glassRadius = kHintCrystalRadius - kGlassEdge;
    const double centreX = left + kHintCrystalCentreX;
    const double centreY = top + kHintCrystalCentreY;
    const int first = static_cast<int>(centreY - glassRadius) - 1;
    const int last = static_cast<int>(centreY + glassRadius) + 1;
    for (int y = first; y <= last; ++y) {
        uint32_t* row = canvas.Row(y);
        for (int x = static_cast<int>(centreX - glassRadius) - 1;
             x <= static_cast<int>(centreX + glassRadius) + 1; ++x) {
            const double distance = std::hypot(x + 0.5 - centreX, y + 0.5 - centreY);
            // Coverage of the pixel by the glass disc: 1 from half a pixel inside the edge, 0.5 on
            // it, 0 from half a pixel outside, which smooths the border.
            const double inside = std::clamp(glassRadius - distance + 0.5, 0.0, 1.0);
            if (inside <= 0.0) continue;
            // Full coverage gives 255 times the opacity. With an opacity of 0.5, say, coverage 1
            // gives 128 and coverage 0.5 gives 191. The result replaces the pixel's former alpha,
            // so the crystal is expected to be opaque beforehand.
            const uint32_t alpha = static_cast<uint32_t>(
                std::lround(255.0 * (1.0 - inside * (1.0 - kHintGlassOpacity))));
            const uint32_t pixel = row[x];
            // Premultiplied colour may not exceed its alpha; the dim crystal already fits.
            const uint32_t red = std::min((pixel >> 16) & 0xFF, alpha);
            const uint32_t green = std::min((pixel >> 8) & 0xFF, alpha);
            const uint32_t blue = std::min(pixel & 0xFF, alpha);
            // With alpha 128, an opaque pixel 0xFFC03020 becomes 0x80803020: red 192 is cut to
            // 128, green and blue stay.
            row[x] = alpha << 24 | red << 16 | green << 8 | blue;
        }
    }
    canvas.MarkDirty();
}
