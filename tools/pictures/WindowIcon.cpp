#include <cmath>

#include "tools/pictures/Canvas.h"
#include "tools/pictures/ImageFiles.h"
#include "tools/pictures/JewelPainter.h"
#include "tools/pictures/PictureWriters.h"
#include "tools/pictures/Theme.h"

// The window icon: a ruby on the frame's night blue. The game sets it without a mask, so
// every pixel is opaque.
namespace {
constexpr int kSize = 32;              // pixels
constexpr double kJewelRadius = 13.0;  // pixels
}  // namespace

bool WriteWindowIcon(const std::string& dir) {
    Canvas icon(kSize, kSize);
    cairo_t* cr = icon.Context();
    cairo_pattern_t* night = cairo_pattern_create_radial(kSize / 2.0, kSize / 2.0, 2.0, kSize / 2.0,
                                                         kSize / 2.0, kSize * 0.75);
    AddColourStop(night, 0.0, Shade(Theme::kDusk, 1.6));
    AddColourStop(night, 1.0, Theme::kNight);
    cairo_set_source(cr, night);
    cairo_paint(cr);
    cairo_pattern_destroy(night);
    cairo_translate(cr, kSize / 2.0, kSize / 2.0);
    cairo_scale(cr, kJewelRadius, kJewelRadius);
    PaintJewel(cr, 0, JewelLook{});
    return WriteBmp(icon, dir + "/Sparkwynd1.bmp");
}
