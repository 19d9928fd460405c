#include <cmath>

#include "tools/pictures/Canvas.h"
#include "tools/pictures/ImageFiles.h"
#include "tools/pictures/PictureWriters.h"
#include "tools/pictures/Theme.h"

// The selection cursor: four glowing gold brackets at the corners of the cell that breathe
// outward and back over the six frames of the strip, leaving the jewel in the middle clear.
namespace {
constexpr int kCell = 52;           // pixels
constexpr int kFrames = 6;          // the game shows each for five draws
constexpr double kArm = 13.0;       // pixels, length of each bracket arm
constexpr double kRestInset = 4.5;  // pixels from the cell's edge at the quietest frame
constexpr double kBreath = 2.5;     // pixels the brackets move outward at the peak
constexpr double kCornerRadius = 5.0;

// Adds the bracket in the top-left corner; the others are its mirror images.
void BracketPath(cairo_t* cr, double inset) {
    cairo_move_to(cr, inset, inset + kArm);
    cairo_line_to(cr, inset, inset + kCornerRadius);
    cairo_arc(cr, inset + kCornerRadius, inset + kCornerRadius, kCornerRadius, M_PI, 1.5 * M_PI);
    cairo_line_to(cr, inset + kArm, inset);
}

void StrokeBrackets(cairo_t* cr, double left, double inset, double width, const Colour& colour) {
    for (int corner = 0; corner < 4; ++corner) {
        cairo_save(cr);
        cairo_translate(cr, left + kCell / 2.0, kCell / 2.0);
        cairo_scale(cr, corner % 2 == 0 ? 1.0 : -1.0, corner < 2 ? 1.0 : -1.0);
        cairo_translate(cr, -kCell / 2.0, -kCell / 2.0);
        BracketPath(cr, inset);
        cairo_restore(cr);
        cairo_set_line_width(cr, width);
        SetColour(cr, colour);
        cairo_stroke(cr);
    }
}

void PaintFrame(cairo_t* cr, int frame) {
    const double pulse = 0.5 * (1.0 - std::cos(2.0 * M_PI * frame / kFrames));
    const double inset = kRestInset - kBreath * pulse;
    const double left = frame * kCell;
    cairo_save(cr);
    cairo_rectangle(cr, left, 0.0, kCell, kCell);  // a halo must not spill into the next frame
    cairo_clip(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // A wide faint halo, then the dark edge that keeps the gold legible on light tiles.
    StrokeBrackets(cr, left, inset, 8.0, WithAlpha(Theme::kGoldLight, 0.14 + 0.16 * pulse));
    StrokeBrackets(cr, left, inset, 5.0, {0.12, 0.07, 0.0, 0.75});
    StrokeBrackets(cr, left, inset, 3.0, Mix(Theme::kGold, Theme::kGoldLight, pulse));
    StrokeBrackets(cr, left, inset, 1.0, WithAlpha({1.0, 1.0, 0.9}, 0.5 + 0.5 * pulse));
    cairo_restore(cr);
}
}  // namespace

bool WriteSelectionCursor(const std::string& dir) {
    Canvas strip(kCell * kFrames, kCell);
    for (int frame = 0; frame < kFrames; ++frame) PaintFrame(strip.Context(), frame);
    return WriteTga(strip, dir + "/target1.tga", TgaChannels::kBgra);
}
