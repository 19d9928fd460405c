#include "tools/pictures/IconDesign.h"

#include "tools/pictures/Canvas.h"
#include "tools/pictures/JewelPainter.h"
#include "tools/pictures/Theme.h"

namespace {
// Of the icon's size: a 13-pixel ruby and a glow from 2 to 24 pixels on the 32-pixel icon.
constexpr double kJewelRadius = 13.0 / 32.0;
constexpr double kGlowInner = 2.0 / 32.0;
constexpr double kGlowOuter = 0.75;
constexpr double kGlowLift = 1.6;  // how much lighter than a raised panel the centre is
}  // namespace

cairo_pattern_t* IconGround(double size) {
    const double centre = size / 2.0;
    cairo_pattern_t* night = cairo_pattern_create_radial(centre, centre, size * kGlowInner, centre,
                                                         centre, size * kGlowOuter);
    AddColourStop(night, 0.0, Shade(Theme::kDusk, kGlowLift));
    AddColourStop(night, 1.0, Theme::kNight);
    return night;
}

void PaintIconJewel(cairo_t* cr, double size) {
    cairo_save(cr);
    cairo_translate(cr, size / 2.0, size / 2.0);
    cairo_scale(cr, size * kJewelRadius, size * kJewelRadius);
    PaintJewel(cr, 0, JewelLook{});
    cairo_restore(cr);
}
