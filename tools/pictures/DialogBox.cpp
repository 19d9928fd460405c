#include "tools/pictures/Canvas.h"
#include "tools/pictures/ImageFiles.h"
#include "tools/pictures/JewelPainter.h"
#include "tools/pictures/Ornaments.h"
#include "tools/pictures/PictureWriters.h"
#include "tools/pictures/Theme.h"

// A dialog panel in the style of the side panel: a gold-rimmed plate with a title band.
namespace {
constexpr int kWidth = 360;
constexpr int kHeight = 200;
constexpr double kRadius = 14.0;
constexpr double kRim = 4.0;
constexpr double kTitleBand = 44.0;  // pixels from the top, room for one line of title
constexpr double kMargin = 1.0;      // keeps the antialiased rim inside the picture

void PaintPlate(cairo_t* cr) {
    RoundedRectangle(cr, kMargin, kMargin, kWidth - 2 * kMargin, kHeight - 2 * kMargin, kRadius);
    cairo_pattern_t* face = cairo_pattern_create_linear(0.0, 0.0, 0.0, kHeight);
    AddColourStop(face, 0.0, Shade(Theme::kDusk, 1.1));
    AddColourStop(face, 1.0, Shade(Theme::kDusk, 0.55));
    cairo_set_source(cr, face);
    cairo_fill(cr);
    cairo_pattern_destroy(face);
}

void PaintTitleBand(cairo_t* cr) {
    cairo_save(cr);
    RoundedRectangle(cr, kMargin, kMargin, kWidth - 2 * kMargin, kHeight - 2 * kMargin, kRadius);
    cairo_clip(cr);
    cairo_rectangle(cr, 0.0, 0.0, kWidth, kTitleBand);
    cairo_pattern_t* band = cairo_pattern_create_linear(0.0, 0.0, 0.0, kTitleBand);
    AddColourStop(band, 0.0, Theme::kFaceTop);
    AddColourStop(band, 1.0, Theme::kFaceBottom);
    cairo_set_source(cr, band);
    cairo_fill(cr);
    cairo_pattern_destroy(band);
    cairo_rectangle(cr, 0.0, 0.0, kWidth, kTitleBand / 2.0);
    cairo_set_source_rgba(cr, 1.0, 1.0, 1.0, 0.08);
    cairo_fill(cr);
    cairo_restore(cr);
    // A gold rule under the band with a jewel at each end.
    cairo_rectangle(cr, 24.0, kTitleBand, kWidth - 48.0, 2.0);
    SetColour(cr, Theme::kGold);
    cairo_fill(cr);
    for (const double x : {20.0, kWidth - 20.0}) {
        cairo_save(cr);
        cairo_translate(cr, x, kTitleBand + 1.0);
        cairo_scale(cr, 6.0, 6.0);
        PaintJewel(cr, 0, JewelLook{});
        cairo_restore(cr);
    }
}
}  // namespace

bool WriteDialogBox(const std::string& dir) {
    Canvas dialog(kWidth, kHeight);
    cairo_t* cr = dialog.Context();
    PaintPlate(cr);
    PaintTitleBand(cr);
    PaintGoldRim(cr, kMargin, kMargin, kWidth - 2 * kMargin, kHeight - 2 * kMargin, kRadius, kRim);
    return WriteTga(dialog, dir + "/dialogbox360-200.tga", TgaChannels::kBgra);
}
