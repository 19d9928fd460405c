/*
 * Paints the whole window once, then cuts one small PNG out of it for each entry of kOverlays.
 * WriteOverlay copies the patch under the entry's box and repaints the button over it, through
 * PaintHintButton or PaintButton depending on the caption. The entries share the window canvas
 * read-only, so no overlay shows up in another.
 */
#include <array>

#include "tools/pictures/Buttons.h"
#include "tools/pictures/Canvas.h"
#include "tools/pictures/HintButton.h"
#include "tools/pictures/ImageFiles.h"
#include "tools/pictures/PanelLayout.h"
#include "tools/pictures/PictureWriters.h"
#include "tools/pictures/WindowImage.h"

// Each overlay is the window image's own patch under its button, with the button repainted
// in the overlay's state, so it matches its surroundings wherever it shows.
namespace {
struct Overlay {
    const char* file;
    Box box;
    const char* caption;  // null for the hint button
    ButtonState state;
    ButtonShape shape;
};

// The hint entry's state and shape have no effect, as WriteOverlay takes the null-caption branch
// for it.
constexpr std::array<Overlay, 8> kOverlays = {{
    {"over1-hint1.png", kHintButton, nullptr, ButtonState::kPlain, ButtonShape::kRounded},
    {"over2-newgame-pushed1.png", kNewGameButton, "NEW GAME", ButtonState::kPushed,
     ButtonShape::kRounded},
    {"over3-normal-pushed1.png", kNormalButton, "NORMAL", ButtonState::kPushed,
     ButtonShape::kLeftHalf},
    {"over4-timetrial-pushed1.png", kTimedButton, "TIMED", ButtonState::kPushed,
     ButtonShape::kRightHalf},
    {"over5-options-pushed1.png", kOptionsButton, "OPTIONS", ButtonState::kPushed,
     ButtonShape::kRounded},
    {"over6-quit-pushed1.png", kQuitButton, "QUIT", ButtonState::kPushed, ButtonShape::kRounded},
    {"over7-normal-selected1.png", kNormalButton, "NORMAL", ButtonState::kSelected,
     ButtonShape::kLeftHalf},
    {"over8-timetrial-selected1.png", kTimedButton, "TIMED", ButtonState::kSelected,
     ButtonShape::kRightHalf},
}};

bool WriteOverlay(const Canvas& window, const Overlay& overlay, const std::string& dir) {
    Canvas image(overlay.box.width, overlay.box.height);
    cairo_t* cr = image.Context();
    // The negative offset moves the box's corner to the image's origin: for a box at (30, 100),
    // window pixel (30, 100) lands on (0, 0).
    cairo_set_source_surface(cr, window.Surface(), -overlay.box.x, -overlay.box.y);
    cairo_paint(cr);
    if (overlay.caption == nullptr) {
        PaintHintButton(cr, HintState::kGlowing);
    } else {
        // PaintButton places itself by the box's window coordinates, so the origin is shifted to
        // match; PaintHintButton measures from the button's own corner and needs no shift.
        cairo_translate(cr, -overlay.box.x, -overlay.box.y);
        PaintButton(cr, overlay.box, overlay.caption, overlay.state, overlay.shape);
    }
    return WritePng(image, dir + "/" + overlay.file);
}
}  // namespace

bool WriteButtonOverlays(const std::string& dir) {
    Canvas window(kScreenWidth, kScreenHeight);
    PaintWindow(window);
    for (const Overlay& overlay : kOverlays) {
        if (!WriteOverlay(window, overlay, dir)) return false;
    }
    return true;
}
