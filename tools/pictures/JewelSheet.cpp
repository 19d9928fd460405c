#include "tools/pictures/Canvas.h"
#include "tools/pictures/ImageFiles.h"
#include "tools/pictures/JewelAnimation.h"
#include "tools/pictures/JewelCut.h"
#include "tools/pictures/PictureWriters.h"

namespace {
constexpr int kCell = 52;              // pixels, one board cell
constexpr double kJewelRadius = 21.0;  // pixels: a clear margin keeps the cell corners empty
constexpr int kRowsPerKind = 2;        // the selected row, then the hover row

// Each cell is painted on its own and copied in, so equal looks give equal pixels wherever
// they sit on the sheet.
void PaintCell(cairo_t* sheet, int column, int row, int kind, const JewelLook& look) {
    Canvas cell(kCell, kCell);
    cairo_t* cr = cell.Context();
    // Centred in the cell, so a shrinking jewel cut from the top-left corner reads as a
    // stone sinking into that corner.
    cairo_translate(cr, kCell / 2.0, kCell / 2.0);
    cairo_scale(cr, kJewelRadius, kJewelRadius);
    PaintJewel(cr, kind, look);
    cairo_surface_flush(cell.Surface());
    cairo_set_source_surface(sheet, cell.Surface(), column * kCell, row * kCell);
    cairo_paint(sheet);
}
}  // namespace

bool WriteJewelSheet(const std::string& dir) {
    Canvas sheet(kCell * kJewelFrames, kCell * kRowsPerKind * kJewelKinds);
    cairo_t* cr = sheet.Context();
    for (int kind = 0; kind < kJewelKinds; ++kind) {
        for (int frame = 0; frame < kJewelFrames; ++frame) {
            PaintCell(cr, frame, kind * kRowsPerKind, kind, SelectedLook(frame));
            PaintCell(cr, frame, kind * kRowsPerKind + 1, kind, HoverLook(frame));
        }
    }
    return WriteTga(sheet, dir + "/JewelSheet.tga", TgaChannels::kBgra);
}
