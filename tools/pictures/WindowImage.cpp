#include "tools/pictures/WindowImage.h"

#include <cmath>

#include "tools/pictures/Buttons.h"
#include "tools/pictures/HintButton.h"
#include "tools/pictures/ImageFiles.h"
#include "tools/pictures/JewelPainter.h"
#include "tools/pictures/Ornaments.h"
#include "tools/pictures/PanelLayout.h"
#include "tools/pictures/PictureWriters.h"
#include "tools/pictures/Text.h"
#include "tools/pictures/Theme.h"

// The window image lies over everything the game draws: a stone frame with a gold-rimmed
// hole for the board, and the side panel with the plain look of its buttons.
namespace {
// All sizes in pixels. The panel holds every button with a 10-pixel margin.
constexpr Box kPanel = {8, 8, 178, 464};
constexpr double kPanelRadius = 12.0;
constexpr double kPanelRim = 3.0;
constexpr int kBoardRim = 8;  // gold around the board hole
constexpr unsigned kStoneSeed = 7;

// The name and the seven jewels above the first button.
constexpr double kLogoCentreX = kPanel.x + kPanel.width / 2.0;
constexpr double kLogoBaseline = 64.0;
constexpr double kLogoSize = 44.0;
constexpr double kJewelRowY = 94.0;
constexpr double kJewelRowRadius = 8.5;
constexpr double kJewelRowSpacing = 22.0;
// Rules between the groups of the panel, in the gaps the button layout leaves.
constexpr double kDividerRows[] = {124.0, 232.0, 296.0, 392.0};
constexpr double kFootRuleY = 459.0;  // centred in the stone below the board

void PaintPanel(cairo_t* cr) {
    RoundedRectangle(cr, kPanel.x, kPanel.y, kPanel.width, kPanel.height, kPanelRadius);
    cairo_pattern_t* face =
        cairo_pattern_create_linear(0.0, kPanel.y, 0.0, kPanel.y + kPanel.height);
    AddColourStop(face, 0.0, Shade(Theme::kDusk, 1.15));
    AddColourStop(face, 1.0, Shade(Theme::kDusk, 0.6));
    cairo_set_source(cr, face);
    cairo_fill(cr);
    cairo_pattern_destroy(face);
    PaintGoldRim(cr, kPanel.x, kPanel.y, kPanel.width, kPanel.height, kPanelRadius, kPanelRim);
}

void PaintLogo(cairo_t* cr) {
    TextStyle style;
    style.size = kLogoSize;
    style.tracking = 0.5;
    const double width = TextWidth(cr, "Glintrow", style);
    TextPath(cr, "Glintrow", style, kLogoCentreX - width / 2.0, kLogoBaseline);
    PaintGoldLettering(cr, 1.6, 2.0, kLogoBaseline - kLogoSize * 0.75, kLogoBaseline + 2.0);
    PaintSparkle(cr, kLogoCentreX + width / 2.0 - 3.0, kLogoBaseline - kLogoSize * 0.68, 7.0, 0.9);
    PaintJewelRow(cr, kLogoCentreX, kJewelRowY, kJewelRowRadius, kJewelRowSpacing);
}

void PaintButtons(Canvas& canvas) {
    cairo_t* cr = canvas.Context();
    PaintButton(cr, kNewGameButton, "NEW GAME", ButtonState::kPlain, ButtonShape::kRounded);
    PaintButton(cr, kNormalButton, "NORMAL", ButtonState::kPlain, ButtonShape::kLeftHalf);
    PaintButton(cr, kTimedButton, "TIMED", ButtonState::kPlain, ButtonShape::kRightHalf);
    PaintButton(cr, kOptionsButton, "OPTIONS", ButtonState::kPlain, ButtonShape::kRounded);
    PaintButton(cr, kQuitButton, "QUIT", ButtonState::kPlain, ButtonShape::kRounded);
    cairo_save(cr);
    cairo_translate(cr, kHintButton.x, kHintButton.y);
    PaintHintButton(cr, HintState::kDormant);
    cairo_restore(cr);
    MakeHintCrystalGlass(canvas, kHintButton.x, kHintButton.y);
}

// A small gold stud with a jewel at each corner of the board's rim.
void PaintRimStuds(cairo_t* cr) {
    constexpr double kStudRadius = 6.5;
    constexpr double kOutward = 6.0;  // pixels: the stud just touches the hole's corner
    const double left = kBoardHole.x - kOutward;
    const double top = kBoardHole.y - kOutward;
    const double right = kBoardHole.x + kBoardHole.width + kOutward;
    const double bottom = kBoardHole.y + kBoardHole.height + kOutward;
    const double corners[4][2] = {{left, top}, {right, top}, {left, bottom}, {right, bottom}};
    for (const auto& corner : corners) {
        cairo_arc(cr, corner[0], corner[1], kStudRadius, 0.0, 2.0 * M_PI);
        cairo_pattern_t* gold =
            cairo_pattern_create_linear(corner[0] - kStudRadius, corner[1] - kStudRadius,
                                        corner[0] + kStudRadius, corner[1] + kStudRadius);
        AddColourStop(gold, 0.0, Theme::kGoldLight);
        AddColourStop(gold, 1.0, Theme::kGoldDark);
        cairo_set_source(cr, gold);
        cairo_fill(cr);
        cairo_pattern_destroy(gold);
        cairo_save(cr);
        cairo_translate(cr, corner[0], corner[1]);
        cairo_scale(cr, kStudRadius * 0.62, kStudRadius * 0.62);
        PaintJewel(cr, 0, JewelLook{});
        cairo_restore(cr);
    }
}

void PaintBoardFrame(cairo_t* cr) {
    // A soft shadow falls from the frame onto the stone around it.
    RoundedRectangle(cr, kBoardHole.x - kBoardRim - 2, kBoardHole.y - kBoardRim,
                     kBoardHole.width + 2 * kBoardRim + 5, kBoardHole.height + 2 * kBoardRim + 5,
                     kBoardRim + 2);
    SetColour(cr, {0.0, 0.0, 0.0, 0.45});
    cairo_fill(cr);
    PaintGoldRim(cr, kBoardHole.x - kBoardRim, kBoardHole.y - kBoardRim,
                 kBoardHole.width + 2 * kBoardRim, kBoardHole.height + 2 * kBoardRim, kBoardRim,
                 kBoardRim);
    PaintRimStuds(cr);
}

void CutBoardHole(cairo_t* cr) {
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_rectangle(cr, kBoardHole.x, kBoardHole.y, kBoardHole.width, kBoardHole.height);
    cairo_fill(cr);
    cairo_restore(cr);
}
}  // namespace

void PaintWindow(Canvas& window) {
    PaintStone(window, Theme::kNight, Shade(Theme::kNight, 0.55), kStoneSeed);
    cairo_t* cr = window.Context();
    PaintPanel(cr);
    PaintLogo(cr);
    for (const double y : kDividerRows) PaintGoldRule(cr, kLogoCentreX, y, 70.0, 1.0, 4.0);
    PaintGoldRule(cr, kBoardHole.x + kBoardHole.width / 2.0, kFootRuleY, 180.0, 1.5, 5.0);
    PaintBoardFrame(cr);
    CutBoardHole(cr);
    PaintButtons(window);
}

bool WriteWindowImage(const std::string& dir) {
    Canvas window(kScreenWidth, kScreenHeight);
    PaintWindow(window);
    return WriteTga(window, dir + "/alphaback1.tga", TgaChannels::kBgra);
}
