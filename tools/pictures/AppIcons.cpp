/*
 * Draws one vector design at each icon size and saves it as PNG files, then once more as SVG.
 * WriteAppIcons drives the work: it picks folder and file name, and WritePng or WriteSvg makes the
 * folder, creates a surface and hands its context to PaintAppIcon. A false result from a helper
 * ends the run at once, leaving the files already written in place.
 */
#include "tools/pictures/AppIcons.h"

#include <cairo-svg.h>

#include <cmath>
#include <filesystem>
#include <system_error>

#include "tools/pictures/Canvas.h"
#include "tools/pictures/IconDesign.h"

namespace {
// Desktop icons are tiles with soft corners; a margin of whole pixels keeps small sizes crisp.
constexpr double kCornerRadius = 0.18;  // of the size
// Rounded to whole pixels in PaintAppIcon: size 16 gives 0.5 and so 1, 48 gives 1.5 and so 2, 256
// gives 8.
constexpr double kMargin = 1.0 / 32.0;  // of the size
constexpr int kSvgSize = 256;           // user units of the scalable icon's canvas
constexpr const char* kIconName = "glintrow";

// Judged by the error code, since create_directories also returns false for a folder that already
// exists.
bool MakeFolder(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    return !error;
}

bool WritePng(int size, const std::filesystem::path& folder, const std::string& name) {
    if (!MakeFolder(folder)) return false;
    Canvas icon(size, size);
    PaintAppIcon(icon.Context(), size);
    const std::string file = (folder / name).string();
    return cairo_surface_write_to_png(icon.Surface(), file.c_str()) == CAIRO_STATUS_SUCCESS;
}

bool WriteSvg(const std::filesystem::path& folder) {
    if (!MakeFolder(folder)) return false;
    const std::string file = (folder / (std::string(kIconName) + ".svg")).string();
    cairo_surface_t* surface = cairo_svg_surface_create(file.c_str(), kSvgSize, kSvgSize);
    cairo_svg_surface_set_document_unit(surface, CAIRO_SVG_UNIT_PX);  // not cairo's points
    cairo_t* cr = cairo_create(surface);
    PaintAppIcon(cr, kSvgSize);
    cairo_destroy(cr);
    // Finishing writes out the rest of the file, so it must come before the status check; a failed
    // write could otherwise go unnoticed.
    cairo_surface_finish(surface);
    const bool ok = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    return ok;
}
}  // namespace

void PaintAppIcon(cairo_t* cr, double size) {
    const double margin = std::round(size * kMargin);  // whole pixels: a sharp edge
    RoundedRectangle(cr, margin, margin, size - 2 * margin, size - 2 * margin,
                     size * kCornerRadius);
    FillWith(cr, IconGround(size));
    PaintIconJewel(cr, size);
}

bool WriteAppIcons(const std::string& dir) {
    const std::filesystem::path hicolor = std::filesystem::path(dir) / "hicolor";
    for (int size : kAppIconSizes) {
        const std::string name = std::to_string(size) + "x" + std::to_string(size);
        if (!WritePng(size, hicolor / name / "apps", std::string(kIconName) + ".png")) return false;
    }
    const std::filesystem::path web = std::filesystem::path(dir) / "web";
    for (int size : kWebIconSizes) {
        const std::string name = std::string(kIconName) + "-" + std::to_string(size) + ".png";
        if (!WritePng(size, web, name)) return false;
    }
    return WriteSvg(hicolor / "scalable" / "apps");
}
