/*
 * Draws gold bands, rules and lettering and a row of jewels through a cairo context, and writes
 * stone straight into a canvas's pixels. The gold pieces share the Theme colours and build their
 * shading from gradients and layered strokes. Stone replaces what the canvas held, so it has to
 * come before any ornament on the same canvas. Lettering differs from the rest in taking its shape
 * from the path the caller has already set.
 */
#include "tools/pictures/Ornaments.h"

#include <algorithm>
#include <cmath>

#include "tools/pictures/JewelCut.h"
#include "tools/pictures/JewelPainter.h"
#include "tools/pictures/Noise.h"
#include "tools/pictures/Theme.h"

void PaintGoldRim(cairo_t* cr, double x, double y, double width, double height, double radius,
                  double thickness) {
    cairo_save(cr);
    // Under the even-odd rule the inner rectangle becomes a hole, so the fill leaves the middle
    // untouched.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    RoundedRectangle(cr, x, y, width, height, radius);
    // A band thicker than the corner radius would make the inner radius negative, so it stops at
    // zero and the inner corners turn square.
    RoundedRectangle(cr, x + thickness, y + thickness, width - 2 * thickness,
                     height - 2 * thickness, std::max(radius - thickness, 0.0));
    cairo_pattern_t* gold = cairo_pattern_create_linear(x, y, x + width * 0.3, y + height);
    AddColourStop(gold, 0.0, Theme::kGoldLight);
    AddColourStop(gold, 0.35, Theme::kGold);
    AddColourStop(gold, 0.7, Theme::kGoldDark);
    AddColourStop(gold, 1.0, Theme::kGold);
    FillWith(cr, gold);
    // Dark hairlines on both edges of the band.
    cairo_set_line_width(cr, 1.0);
    // Half a pixel inward, a line one pixel wide covers whole pixels when the rectangle has whole
    // coordinates.
    RoundedRectangle(cr, x + 0.5, y + 0.5, width - 1.0, height - 1.0, radius);
    SetColour(cr, {0.1, 0.06, 0.02, 0.85});
    cairo_stroke(cr);
    RoundedRectangle(cr, x + thickness - 0.5, y + thickness - 0.5, width - 2 * thickness + 1.0,
                     height - 2 * thickness + 1.0, std::max(radius - thickness, 0.0));
    cairo_stroke(cr);
    cairo_restore(cr);
}

void PaintStone(Canvas& canvas, const Colour& top, const Colour& bottom, unsigned seed) {
    constexpr int kLattice = 24;
    constexpr double kMottle = 0.1;
    const TiledNoise noise(kLattice, seed);
    // One scale serves both axes so the mottling is not stretched: at 640 by 480 the width spans
    // 24 lattice cells and the height 18.
    const double scale = static_cast<double>(kLattice) / std::max(canvas.Width(), canvas.Height());
    for (int y = 0; y < canvas.Height(); ++y) {
        uint32_t* row = canvas.Row(y);
        const Colour level = Mix(top, bottom, static_cast<double>(y) / canvas.Height());
        for (int x = 0; x < canvas.Width(); ++x) {
            // Noise of 0, 0.5 and 1 gives factors of 0.9, 1.0 and 1.1, so the mottling leaves the
            // average shade about where it was.
            const double mottle =
                1.0 + kMottle * (noise.Fractal(x * scale, y * scale, 4) - 0.5) * 2.0;
            const auto channel = [&](double value, int shift) {
                // A bright channel times 1.1 could pass 1.0, and a level above 255 would spill
                // into the neighbouring channel's bits.
                const double clamped = std::clamp(value * mottle, 0.0, 1.0);
                return static_cast<uint32_t>(std::lround(clamped * 255.0)) << shift;
            };
            row[x] = 0xFF000000u | channel(level.red, 16) | channel(level.green, 8) |
                     channel(level.blue, 0);
        }
    }
    // The loop wrote to memory behind cairo's back, so the surface must be marked before cairo
    // draws on it again.
    canvas.MarkDirty();
}

void PaintJewelRow(cairo_t* cr, double centreX, double centreY, double radius, double spacing) {
    for (int kind = 0; kind < kJewelKinds; ++kind) {
        cairo_save(cr);
        // With seven kinds the offsets run from -3 to 3 spacings, which puts kind 3 exactly on
        // centreX.
        cairo_translate(cr, centreX + (kind - (kJewelKinds - 1) / 2.0) * spacing, centreY);
        cairo_scale(cr, radius, radius);
        PaintJewel(cr, kind, JewelLook{});
        cairo_restore(cr);
    }
}

void PaintGoldRule(cairo_t* cr, double centreX, double y, double halfLength, double thickness,
                   double diamond) {
    cairo_pattern_t* rule =
        cairo_pattern_create_linear(centreX - halfLength, 0.0, centreX + halfLength, 0.0);
    AddColourStop(rule, 0.0, WithAlpha(Theme::kGold, 0.0));
    AddColourStop(rule, 0.5, Theme::kGold);
    AddColourStop(rule, 1.0, WithAlpha(Theme::kGold, 0.0));
    cairo_rectangle(cr, centreX - halfLength, y - thickness / 2.0, 2.0 * halfLength, thickness);
    FillWith(cr, rule);
    // The diamond argument is half the diagonal: 5 gives a shape 10 pixels across.
    cairo_move_to(cr, centreX, y - diamond);
    cairo_line_to(cr, centreX + diamond, y);
    cairo_line_to(cr, centreX, y + diamond);
    cairo_line_to(cr, centreX - diamond, y);
    cairo_close_path(cr);
    SetColour(cr, Theme::kGoldLight);
    cairo_fill(cr);
}

void PaintGoldLettering(cairo_t* cr, double outlineWidth, double shadowOffset, double top,
                        double bottom) {
    // Strokes and fills use up the path, and the letters are needed for several layers, so they
    // are kept as a copy until the end.
    cairo_path_t* letters = cairo_copy_path(cr);
    cairo_save(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);

    cairo_new_path(cr);
    cairo_save(cr);
    cairo_translate(cr, shadowOffset * 0.6, shadowOffset);
    cairo_append_path(cr, letters);
    cairo_restore(cr);
    // A stroke straddles the contour, so double width leaves outlineWidth showing outside the
    // letters; the gold fill later covers the inner half of the dark outline.
    cairo_set_line_width(cr, outlineWidth * 2.0);
    cairo_set_source_rgba(cr, 0.0, 0.0, 0.0, 0.5);
    cairo_stroke_preserve(cr);
    cairo_fill(cr);

    cairo_new_path(cr);
    cairo_append_path(cr, letters);
    cairo_set_line_width(cr, outlineWidth * 2.0);
    SetColour(cr, {0.16, 0.08, 0.02});
    cairo_stroke_preserve(cr);
    // Polished metal: bright above a horizon, darker below it, brightening again at the foot.
    cairo_pattern_t* gold = cairo_pattern_create_linear(0.0, top, 0.0, bottom);
    AddColourStop(gold, 0.0, {1.0, 0.98, 0.85});
    AddColourStop(gold, 0.45, Theme::kGoldLight);
    AddColourStop(gold, 0.52, Theme::kGold);
    AddColourStop(gold, 0.8, Mix(Theme::kGold, Theme::kGoldDark, 0.5));
    AddColourStop(gold, 1.0, Theme::kGold);
    cairo_set_source(cr, gold);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(gold);

    // A thin bright edge along the upper contours: the letters less themselves moved down.
    cairo_new_path(cr);
    // The cut-out below erases whatever lies beneath it, so it runs in a group of its own; drawn
    // directly it would remove the gold. Popping the group also undoes the operator and the shift.
    cairo_push_group(cr);
    cairo_append_path(cr, letters);
    SetColour(cr, {1.0, 1.0, 0.94, 0.75});
    cairo_fill(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
    // An outlineWidth of 4.2 moves the letters down 2.1 pixels, which is the height of the bright
    // edge left on level tops.
    cairo_translate(cr, 0.0, outlineWidth * 0.5);
    cairo_append_path(cr, letters);
    cairo_set_source_rgba(cr, 0.0, 0.0, 0.0, 1.0);
    cairo_fill(cr);
    cairo_pop_group_to_source(cr);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_path_destroy(letters);
}
