#include "tools/pictures/Canvas.h"
#include "tools/pictures/IconDesign.h"
#include "tools/pictures/ImageFiles.h"
#include "tools/pictures/PictureWriters.h"

// The window icon: the game's mark filling the square. The game sets it without a mask, so
// every pixel is opaque.
namespace {
constexpr int kSize = 32;  // pixels
}  // namespace

bool WriteWindowIcon(const std::string& dir) {
    Canvas icon(kSize, kSize);
    cairo_t* cr = icon.Context();
    cairo_pattern_t* ground = IconGround(kSize);
    cairo_set_source(cr, ground);
    cairo_paint(cr);
    cairo_pattern_destroy(ground);
    PaintIconJewel(cr, kSize);
    return WriteBmp(icon, dir + "/Sparkwynd1.bmp");
}
