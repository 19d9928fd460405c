#include <array>
#include <cmath>

#include "tools/pictures/Canvas.h"
#include "tools/pictures/ImageFiles.h"
#include "tools/pictures/JewelCut.h"
#include "tools/pictures/JewelPainter.h"
#include "tools/pictures/Ornaments.h"
#include "tools/pictures/PanelLayout.h"
#include "tools/pictures/PictureWriters.h"
#include "tools/pictures/Random.h"
#include "tools/pictures/Text.h"
#include "tools/pictures/Theme.h"

// The title screen: the name in gold over a night sky with an arc of the seven jewels.
// The game writes "CLICK HERE TO PLAY!" at (215, 380) and "Version 1.xx" at (480, 200) on
// top of it, so those places are kept dark and quiet.
namespace {
constexpr double kCentreX = kScreenWidth / 2.0;
constexpr double kSkyCentreY = 190.0;

constexpr double kTitleBaseline = 160.0;
constexpr double kTitleMaxWidth = 540.0;  // pixels, leaves a margin on both sides
constexpr double kTitleSize = 120.0;
constexpr double kRuleY = 186.0;  // under the title, above the version label's row

constexpr Box kInvitationPlate = {199, 370, 238, 50};  // around the game's green invitation
constexpr Box kVersionArea = {470, 192, 150, 44};      // around the game's grey version label

constexpr int kStarCount = 140;
constexpr uint64_t kStarSeed = 2024;

struct ArcJewel {
    int kind;
    double x;
    double radius;
};
// Largest in the middle, smaller toward the ends of the arc.
constexpr std::array<ArcJewel, kJewelKinds> kArc = {{
    {4, 84.0, 24.0},
    {1, 162.0, 28.0},
    {3, 240.0, 31.0},
    {0, 320.0, 36.0},
    {2, 400.0, 31.0},
    {5, 478.0, 28.0},
    {6, 556.0, 24.0},
}};
constexpr double kArcLowestY = 312.0;  // the middle jewel's centre
constexpr double kArcRise = 46.0;      // how much higher the end jewels sit

bool Inside(const Box& box, double x, double y) {
    return x >= box.x && y >= box.y && x < box.x + box.width && y < box.y + box.height;
}

void PaintSky(cairo_t* cr) {
    cairo_pattern_t* sky =
        cairo_pattern_create_radial(kCentreX, kSkyCentreY, 0.0, kCentreX, kSkyCentreY, 430.0);
    AddColourStop(sky, 0.0, {0.21, 0.14, 0.4});
    AddColourStop(sky, 0.45, {0.09, 0.06, 0.2});
    AddColourStop(sky, 1.0, {0.015, 0.01, 0.04});
    cairo_set_source(cr, sky);
    cairo_paint(cr);
    cairo_pattern_destroy(sky);
}

// Faint rays fanning out from behind the title, fading with distance.
void PaintRays(cairo_t* cr) {
    constexpr int kRays = 20;
    cairo_push_group(cr);
    for (int ray = 0; ray < kRays; ++ray) {
        const double from = 2.0 * M_PI * ray / kRays;
        const double to = from + M_PI / kRays;
        cairo_move_to(cr, kCentreX, kSkyCentreY);
        cairo_arc(cr, kCentreX, kSkyCentreY, 600.0, from, to);
        cairo_close_path(cr);
    }
    cairo_set_source_rgb(cr, 1.0, 0.9, 0.7);
    cairo_fill(cr);
    cairo_pop_group_to_source(cr);
    cairo_pattern_t* fade =
        cairo_pattern_create_radial(kCentreX, kSkyCentreY, 30.0, kCentreX, kSkyCentreY, 380.0);
    cairo_pattern_add_color_stop_rgba(fade, 0.0, 0.0, 0.0, 0.0, 0.07);
    cairo_pattern_add_color_stop_rgba(fade, 1.0, 0.0, 0.0, 0.0, 0.0);
    cairo_mask(cr, fade);
    cairo_pattern_destroy(fade);
}

void PaintStars(cairo_t* cr) {
    Random random(kStarSeed);
    for (int star = 0; star < kStarCount; ++star) {
        const double x = random.Between(0.0, kScreenWidth);
        const double y = random.Between(0.0, kScreenHeight);
        const double radius = random.Between(0.4, 1.3);
        const double alpha = random.Between(0.15, 0.65);
        if (Inside(kInvitationPlate, x, y) || Inside(kVersionArea, x, y)) continue;
        cairo_arc(cr, x, y, radius, 0.0, 2.0 * M_PI);
        cairo_set_source_rgba(cr, 0.9, 0.9, 1.0, alpha);
        cairo_fill(cr);
    }
}

// "Glintrow" with a dotless i, whose dot becomes a small ruby.
void PaintTitle(cairo_t* cr) {
    TextStyle style;
    style.family = kTitleFamily;
    style.weight = CAIRO_FONT_WEIGHT_NORMAL;
    style.size = kTitleSize;
    constexpr const char* kTitle = "Gl\xC4\xB1ntrow";  // U+0131, dotless i
    const double natural = TextWidth(cr, kTitle, style);
    style.size = std::min(kTitleSize, kTitleSize * kTitleMaxWidth / natural);
    const double width = TextWidth(cr, kTitle, style);
    const double left = kCentreX - width / 2.0;
    TextPath(cr, kTitle, style, left, kTitleBaseline);
    PaintGoldLettering(cr, style.size * 0.035, style.size * 0.05,
                       kTitleBaseline - style.size * 0.72, kTitleBaseline + style.size * 0.05);

    // Centre the ruby over the ink of the i's stem, where the dot would be.
    const double beforeI = TextWidth(cr, "Gl", style);
    cairo_text_extents_t stem;
    cairo_text_extents(cr, "\xC4\xB1", &stem);
    const double dotX = left + beforeI + stem.x_bearing + stem.width / 2.0;
    const double dotY = kTitleBaseline - style.size * 0.69;
    cairo_save(cr);
    cairo_translate(cr, dotX, dotY);
    cairo_scale(cr, style.size * 0.105, style.size * 0.105);
    JewelLook look;
    look.glow = 0.6;
    PaintJewel(cr, 0, look);
    cairo_restore(cr);
    PaintSparkle(cr, left + style.size * 0.12, kTitleBaseline - style.size * 0.66, 14.0, 0.9);
    PaintSparkle(cr, left + width - style.size * 0.1, kTitleBaseline - style.size * 0.5, 10.0, 0.8);
}

double ArcY(double x) {
    const double reach = (x - kCentreX) / (kArc.back().x - kCentreX);
    return kArcLowestY - kArcRise * reach * reach;
}

void PaintJewelArc(cairo_t* cr) {
    for (const ArcJewel& jewel : kArc) {
        const double y = ArcY(jewel.x);
        const JewelCut& cut = CutOfKind(jewel.kind);
        // A coloured glow behind each stone.
        cairo_pattern_t* glow =
            cairo_pattern_create_radial(jewel.x, y, 0.0, jewel.x, y, jewel.radius * 1.9);
        AddColourStop(glow, 0.0, WithAlpha(cut.base, 0.35));
        AddColourStop(glow, 1.0, WithAlpha(cut.base, 0.0));
        cairo_set_source(cr, glow);
        cairo_paint(cr);
        cairo_pattern_destroy(glow);
        cairo_save(cr);
        cairo_translate(cr, jewel.x, y);
        cairo_scale(cr, jewel.radius, jewel.radius);
        PaintJewel(cr, jewel.kind, JewelLook{});
        cairo_restore(cr);
    }
    PaintSparkle(cr, kArc[3].x + 20.0, ArcY(kArc[3].x) - 26.0, 13.0, 0.9);
    PaintSparkle(cr, kArc[1].x - 16.0, ArcY(kArc[1].x) - 18.0, 9.0, 0.8);
    PaintSparkle(cr, kArc[5].x + 14.0, ArcY(kArc[5].x) - 20.0, 9.0, 0.8);
}

// A dark, quiet plate behind the invitation so its green reads clearly.
void PaintInvitationPlate(cairo_t* cr) {
    const Box& plate = kInvitationPlate;
    RoundedRectangle(cr, plate.x, plate.y, plate.width, plate.height, 10.0);
    cairo_set_source_rgba(cr, 0.0, 0.0, 0.02, 0.6);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1.0);
    SetColour(cr, WithAlpha(Theme::kGold, 0.45));
    cairo_stroke(cr);
}

void PaintCredit(cairo_t* cr) {
    TextStyle style;
    style.size = 13.0;
    style.tracking = 3.0;
    CentredTextPath(cr, "OMBREL STUDIO", style, kCentreX, 458.0);
    SetColour(cr, WithAlpha(Theme::kGold, 0.6));
    cairo_fill(cr);
}
}  // namespace

bool WriteTitleScreen(const std::string& dir) {
    Canvas title(kScreenWidth, kScreenHeight);
    cairo_t* cr = title.Context();
    PaintSky(cr);
    PaintRays(cr);
    PaintStars(cr);
    PaintTitle(cr);
    PaintGoldRule(cr, kCentreX, kRuleY, 150.0, 1.5, 5.0);
    PaintJewelArc(cr);
    PaintInvitationPlate(cr);
    PaintCredit(cr);
    return WriteJpeg(title, dir + "/titlescreen6.jpg");
}
