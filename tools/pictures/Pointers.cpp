#include <cmath>
#include <functional>

#include "tools/pictures/Canvas.h"
#include "tools/pictures/ImageFiles.h"
#include "tools/pictures/PictureWriters.h"
#include "tools/pictures/Theme.h"

// The game draws its pointer images 26 pixels left of and 28 pixels above the mouse, so the
// arrow's tip and the hand's fingertip must cover pixel (26, 28) with solid paint.
namespace {
constexpr int kSize = 64;         // pixels
constexpr double kOutline = 2.2;  // pixels of dark edge around each pointer
constexpr double kShadowX = 1.5;  // pixels
constexpr double kShadowY = 2.0;  // pixels
constexpr Colour kInk = {0.06, 0.04, 0.12};
constexpr Colour kGloveLight = {1.0, 1.0, 1.0};
constexpr Colour kGloveShade = {0.78, 0.8, 0.9};

// The arrow's tip vertex sits one pixel inside the hot spot's corner, so its rounded dark
// edge covers that pixel completely.
constexpr double kArrowTipX = 27.2;
constexpr double kArrowTipY = 29.2;
constexpr double kArrowScale = 1.35;

// The hand's path starts a little below the hot spot; its dark edge reaches up over it.
constexpr double kFingerTopX = 26.5;
constexpr double kFingerTopY = 29.9;
constexpr double kHandScale = 0.86;

using PathBuilder = std::function<void(cairo_t*)>;

void FillVertical(cairo_t* cr, double top, double bottom, const Colour& from, const Colour& to) {
    cairo_pattern_t* gradient = cairo_pattern_create_linear(0.0, top, 0.0, bottom);
    AddColourStop(gradient, 0.0, from);
    AddColourStop(gradient, 1.0, to);
    cairo_set_source(cr, gradient);
    cairo_fill(cr);
    cairo_pattern_destroy(gradient);
}

// A soft shadow, then the dark edge; the caller fills the body over it.
void PaintEdgeAndShadow(cairo_t* cr, const PathBuilder& path) {
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_push_group(cr);
    cairo_translate(cr, kShadowX, kShadowY);
    path(cr);
    cairo_set_line_width(cr, 2.0 * kOutline);
    cairo_set_source_rgb(cr, 0.0, 0.0, 0.0);
    cairo_stroke_preserve(cr);
    cairo_fill(cr);
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, 0.3);
    path(cr);
    cairo_set_line_width(cr, 2.0 * kOutline);
    SetColour(cr, kInk);
    cairo_stroke(cr);
}

void ArrowPath(cairo_t* cr) {
    static const double kPoints[][2] = {{0.0, 0.0},   {0.0, 17.5}, {4.3, 13.6}, {7.4, 20.6},
                                        {10.2, 19.4}, {7.2, 12.6}, {12.8, 12.4}};
    cairo_new_path(cr);
    for (const auto& point : kPoints) {
        cairo_line_to(cr, kArrowTipX + point[0] * kArrowScale, kArrowTipY + point[1] * kArrowScale);
    }
    cairo_close_path(cr);
}

void PaintArrow(cairo_t* cr) {
    PaintEdgeAndShadow(cr, ArrowPath);
    ArrowPath(cr);
    FillVertical(cr, kArrowTipY, kArrowTipY + 28.0, kGloveLight, kGloveShade);
}

void RoundedBox(cairo_t* cr, double left, double top, double right, double bottom, double radius) {
    RoundedRectangle(cr, left, top, right - left, bottom - top, radius);
}

// A gloved hand pointing up; coordinates from the top of the index finger, before scaling.
void AddHand(cairo_t* cr) {
    cairo_save(cr);
    cairo_translate(cr, kFingerTopX, kFingerTopY);
    cairo_scale(cr, kHandScale, kHandScale);
    // Index finger, rounded at the top.
    cairo_move_to(cr, -3.6, 18.0);
    cairo_line_to(cr, -3.6, 3.6);
    cairo_arc(cr, 0.0, 3.6, 3.6, M_PI, 2.0 * M_PI);
    cairo_line_to(cr, 3.6, 18.0);
    cairo_close_path(cr);
    // Three folded fingers, then the palm.
    RoundedBox(cr, 3.2, 9.0, 10.6, 23.0, 3.5);
    RoundedBox(cr, 10.2, 11.0, 17.2, 24.0, 3.4);
    RoundedBox(cr, 16.8, 13.5, 22.6, 25.0, 2.9);
    RoundedBox(cr, -7.0, 15.0, 22.6, 31.0, 7.0);
    // Thumb, reaching up and to the left.
    cairo_save(cr);
    cairo_translate(cr, -1.5, 21.0);
    cairo_rotate(cr, 0.6);
    RoundedBox(cr, -13.0, -3.4, 1.0, 3.4, 3.4);
    cairo_restore(cr);
    cairo_restore(cr);
}

void AddCuff(cairo_t* cr) {
    cairo_save(cr);
    cairo_translate(cr, kFingerTopX, kFingerTopY);
    cairo_scale(cr, kHandScale, kHandScale);
    RoundedBox(cr, -6.0, 29.0, 21.6, 35.5, 2.0);
    cairo_restore(cr);
}

void HandPath(cairo_t* cr) {
    cairo_new_path(cr);
    AddHand(cr);
}

void CuffPath(cairo_t* cr) {
    cairo_new_path(cr);
    AddCuff(cr);
}

void GlovePath(cairo_t* cr) {
    cairo_new_path(cr);
    AddHand(cr);
    AddCuff(cr);
}

void PaintCreases(cairo_t* cr) {
    static const double kCreases[][4] = {
        {3.4, 10.5, 3.4, 18.0}, {10.4, 13.0, 10.4, 20.0}, {17.0, 15.5, 17.0, 21.5}};
    cairo_save(cr);
    cairo_translate(cr, kFingerTopX, kFingerTopY);
    cairo_scale(cr, kHandScale, kHandScale);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (const auto& crease : kCreases) {
        cairo_move_to(cr, crease[0], crease[1]);
        cairo_line_to(cr, crease[2], crease[3]);
    }
    cairo_restore(cr);
    cairo_set_line_width(cr, 1.1);
    SetColour(cr, WithAlpha(kInk, 0.55));
    cairo_stroke(cr);
}

void PaintHand(cairo_t* cr) {
    PaintEdgeAndShadow(cr, GlovePath);
    HandPath(cr);
    FillVertical(cr, kFingerTopY, kFingerTopY + 28.0, kGloveLight, kGloveShade);
    PaintCreases(cr);
    CuffPath(cr);
    FillVertical(cr, kFingerTopY + 25.0, kFingerTopY + 31.0, Theme::kGoldLight, Theme::kGoldDark);
    CuffPath(cr);
    cairo_set_line_width(cr, 1.0);
    SetColour(cr, kInk);
    cairo_stroke(cr);
}
}  // namespace

bool WritePointers(const std::string& dir) {
    Canvas arrow(kSize, kSize);
    PaintArrow(arrow.Context());
    Canvas hand(kSize, kSize);
    PaintHand(hand.Context());
    return WriteTga(arrow, dir + "/cursor1.tga", TgaChannels::kBgra) &&
           WriteTga(hand, dir + "/pointer2.tga", TgaChannels::kBgra);
}
