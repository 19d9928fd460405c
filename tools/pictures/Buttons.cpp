/*
 * Paints a captioned button as stacked layers: gold rim, dark hairline, face, then caption, each
 * covering part of what lies below. PaintButton sets the order and asks FaceFor for the colours of
 * the state; ButtonPath supplies the outline for the first three at growing insets, so that they
 * share one shape. The state also reaches PaintFace and PaintCaption, which choose shadow or gloss
 * and sink the caption. Outlines are appended to the context's current path, so that path must be
 * empty on entry.
 */
#include "tools/pictures/Buttons.h"

#include <cmath>

#include "tools/pictures/Canvas.h"
#include "tools/pictures/Text.h"
#include "tools/pictures/Theme.h"

namespace {
// Radius of the outermost outline. Inner outlines subtract their inset from it, 8 - 1.5 = 6.5 for
// the hairline and 8 - 2 = 6 for the face, which keeps the rim equally wide around the corners.
constexpr double kButtonRadius = 8.0;       // pixels
constexpr double kButtonRim = 2.0;          // pixels of gold around a button
constexpr double kCaptionSize = 19.0;       // pixels
constexpr double kSmallCaptionSize = 15.0;  // the two half-width buttons
constexpr double kCaptionTracking = 1.2;    // pixels between capitals
constexpr double kPushDepth = 1.0;          // pixels a pushed caption sinks

// Adds the outline of a button: all corners rounded, or only the outer ones of a half.
void ButtonPath(cairo_t* cr, double x, double y, double width, double height, double radius,
                ButtonShape shape) {
    const bool roundLeft = shape != ButtonShape::kRightHalf;
    const bool roundRight = shape != ButtonShape::kLeftHalf;
    const double left = roundLeft ? radius : 0.0;
    const double right = roundRight ? radius : 0.0;
    // Starts a fresh piece so that no line runs in from an earlier point. The outline then goes
    // clockwise from the top right, and cairo_arc itself draws the straight edge from the current
    // point to its start.
    cairo_new_sub_path(cr);
    if (right > 0.0) {
        cairo_arc(cr, x + width - right, y + right, right, -M_PI / 2.0, 0.0);
        cairo_arc(cr, x + width - right, y + height - right, right, 0.0, M_PI / 2.0);
    } else {
        cairo_line_to(cr, x + width, y);
        cairo_line_to(cr, x + width, y + height);
    }
    if (left > 0.0) {
        cairo_arc(cr, x + left, y + height - left, left, M_PI / 2.0, M_PI);
        cairo_arc(cr, x + left, y + left, left, M_PI, 3.0 * M_PI / 2.0);
    } else {
        cairo_line_to(cr, x, y + height);
        cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
}

struct FaceColours {
    Colour top;
    Colour bottom;
    Colour rimTop;
    Colour rimBottom;
    Colour caption;
    Colour captionShadow;  // one pixel below the caption: dark on dark faces, light on gold
};

// A pushed button swaps the gradient ends: the face runs from kFaceBottom to kFaceTop and the rim
// from dark to gold, which makes it look sunken.
FaceColours FaceFor(ButtonState state) {
    switch (state) {
        case ButtonState::kPushed:
            return {Shade(Theme::kFaceBottom, 0.7),
                    Shade(Theme::kFaceTop, 0.8),
                    Theme::kGoldDark,
                    Theme::kGold,
                    Shade(Theme::kCream, 0.85),
                    {0.0, 0.0, 0.0, 0.6}};
        case ButtonState::kSelected:
            // A lit gold face with dark letters: the chosen mode stands out at a glance.
            return {Theme::kGoldLight,
                    Mix(Theme::kGold, Theme::kGoldDark, 0.35),
                    Theme::kGoldLight,
                    Theme::kGoldDark,
                    Shade(Theme::kFaceBottom, 0.8),
                    {1.0, 0.97, 0.85, 0.55}};
        case ButtonState::kPlain:
            break;
    }
    return {Theme::kFaceTop,  Theme::kFaceBottom, Theme::kGoldLight,
            Theme::kGoldDark, Theme::kCream,      {0.0, 0.0, 0.0, 0.6}};
}

void PaintFace(cairo_t* cr, const Box& box, const FaceColours& colours, ButtonState state,
               ButtonShape shape) {
    const double inner = kButtonRim;
    ButtonPath(cr, box.x + inner, box.y + inner, box.width - 2 * inner, box.height - 2 * inner,
               kButtonRadius - inner, shape);
    FillWith(cr, VerticalGradient(box.y, box.y + box.height, colours.top, colours.bottom));
    cairo_save(cr);
    // Filling used up the path, so the outline is built again for the clip, which keeps the shadow
    // or gloss off the rim.
    ButtonPath(cr, box.x + inner, box.y + inner, box.width - 2 * inner, box.height - 2 * inner,
               kButtonRadius - inner, shape);
    cairo_clip(cr);
    if (state == ButtonState::kPushed) {
        // The face sits lower than the rim: its top edge lies in shadow.
        cairo_rectangle(cr, box.x, box.y, box.width, box.height * 0.4);
        FillWith(cr, VerticalGradient(box.y + inner, box.y + box.height * 0.4,
                                      {0.0, 0.0, 0.0, 0.55}, {0.0, 0.0, 0.0, 0.0}));
    } else {
        // A soft gloss over the upper half of a raised face.
        cairo_rectangle(cr, box.x, box.y, box.width, box.height * 0.5);
        FillWith(cr, VerticalGradient(box.y + inner, box.y + box.height * 0.5, {1.0, 1.0, 1.0, 0.2},
                                      {1.0, 1.0, 1.0, 0.03}));
    }
    cairo_restore(cr);
}

void PaintCaption(cairo_t* cr, const Box& box, const char* caption, const FaceColours& colours,
                  ButtonState state) {
    TextStyle style;
    // A box 99 wide gets 15-pixel letters, one 100 wide gets 19.
    style.size = box.width < 100 ? kSmallCaptionSize : kCaptionSize;
    style.tracking = kCaptionTracking;
    const double sink = state == ButtonState::kPushed ? kPushDepth : 0.0;
    const double centreX = box.x + box.width / 2.0;
    const double centreY = box.y + box.height / 2.0 + sink;
    // The shadow goes first and takes its height from centreY, so it sinks together with the
    // caption.
    CentredTextPath(cr, caption, style, centreX, centreY + 1.2);
    SetColour(cr, colours.captionShadow);
    cairo_fill(cr);
    CentredTextPath(cr, caption, style, centreX, centreY);
    FillWith(cr, VerticalGradient(centreY - style.size / 2.0, centreY + style.size / 2.0,
                                  Shade(colours.caption, 1.15), Shade(colours.caption, 0.85)));
}
}  // namespace

void PaintButton(cairo_t* cr, const Box& box, const char* caption, ButtonState state,
                 ButtonShape shape) {
    const FaceColours colours = FaceFor(state);
    cairo_save(cr);
    ButtonPath(cr, box.x, box.y, box.width, box.height, kButtonRadius, shape);
    FillWith(cr, VerticalGradient(box.y, box.y + box.height, colours.rimTop, colours.rimBottom));
    // A dark hairline between the rim and the face sharpens the edge.
    ButtonPath(cr, box.x + kButtonRim - 0.5, box.y + kButtonRim - 0.5,
               box.width - 2 * kButtonRim + 1.0, box.height - 2 * kButtonRim + 1.0,
               kButtonRadius - kButtonRim + 0.5, shape);
    // Inset by 1.5 against the face's 2, the dark shape shows as a ring half a pixel wide once the
    // face covers it.
    SetColour(cr, {0.03, 0.02, 0.06, 0.9});
    cairo_fill(cr);
    PaintFace(cr, box, colours, state, shape);
    PaintCaption(cr, box, caption, colours, state);
    cairo_restore(cr);
}
