/*
 * Paints a stone in layers, in a unit space that the caller's transform places and sizes. PaintCut
 * fixes the order: halo and shadow first, then body colour, facets, rim light and sweep inside a
 * clip of the outline, and last the dark rim and the sparkle on top. A facet's colour comes from
 * its normal and the turned light, which FacetTone makes into a brightness and ToneColour into a
 * colour. Line widths derive from PixelInUnits, so edges stay equally thin at different sizes.
 */
#include "tools/pictures/JewelPainter.h"

#include <algorithm>
#include <cmath>

#include "tools/pictures/Canvas.h"
#include "tools/pictures/JewelCut.h"

namespace {
// Light comes from the upper left, in front of the stone.
constexpr Point3 kRestLight = {-0.55, -0.8, 0.72};
constexpr double kSpecularPower = 28.0;
constexpr double kShadowAlpha = 0.38;
constexpr double kCuletScale = 0.45;          // the reflected culet's size within the table
constexpr Point kShadowOffset = {0.06, 0.1};  // units: about 1 x 2 pixels on the board
constexpr double kHaloRadius = 1.3;           // stays inside the 52-pixel cell's corners
constexpr double kSweepHalfWidth = 0.28;

// The vector must not be zero, as its length is the divisor. For FacetNormal this means that a
// facet needs a real area.
Point3 Normalized(const Point3& v) {
    const double length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    return {v.x / length, v.y / length, v.z / length};
}

double Dot(const Point3& a, const Point3& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

// Newell's normal of a possibly non-planar polygon, turned toward the viewer.
Point3 FacetNormal(const Facet& facet) {
    Point3 normal = {0.0, 0.0, 0.0};
    const size_t count = facet.corners.size();
    for (size_t i = 0; i < count; ++i) {
        const Point3& a = facet.corners[i];
        const Point3& b = facet.corners[(i + 1) % count];
        // Each edge adds its share to the sum, so the kites, whose four corners need not lie in
        // one plane, still get a sensible average direction.
        normal.x += (a.y - b.y) * (a.z + b.z);
        normal.y += (a.z - b.z) * (a.x + b.x);
        normal.z += (a.x - b.x) * (a.y + b.y);
    }
    // The cuts list corners in both directions; the brilliant's star and girdle facets run
    // opposite ways. Without this flip some facets would count as facing away from the light.
    if (normal.z < 0.0) normal = {-normal.x, -normal.y, -normal.z};
    return Normalized(normal);
}

// Turns the light about the viewing axis. Its height stays the same, so it remains in front of the
// stone at every angle.
Point3 LightDirection(double turn) {
    const double c = std::cos(turn);
    const double s = std::sin(turn);
    return Normalized(
        {kRestLight.x * c - kRestLight.y * s, kRestLight.x * s + kRestLight.y * c, kRestLight.z});
}

void OutlinePath(cairo_t* cr, const JewelCut& cut, double dx, double dy) {
    cairo_new_path(cr);
    // After cairo_new_path there is no current point, so the first cairo_line_to acts as a move.
    for (const Point& point : cut.outline) cairo_line_to(cr, point.x + dx, point.y + dy);
    cairo_close_path(cr);
}

void FacetPath(cairo_t* cr, const Facet& facet) {
    cairo_new_path(cr);
    for (const Point3& corner : facet.corners) cairo_line_to(cr, corner.x, corner.y);
    cairo_close_path(cr);
}

// How bright a facet shows: 0 black, 1 the body colour, 2 white.
double FacetTone(const Point3& normal, const Point3& light, double glow, size_t index) {
    // The viewer looks along z, so adding 1 to z gives the direction midway between light and
    // viewer, where a facet mirrors the light.
    const Point3 halfway = Normalized({light.x, light.y, light.z + 1.0});
    const double diffuse = std::max(0.0, Dot(normal, light));
    // The high power keeps highlights narrow: a cosine of 0.99 still gives about 0.75, but 0.95
    // only 0.24.
    const double specular = std::pow(std::max(0.0, Dot(normal, halfway)), kSpecularPower);
    // Neighbouring facets catch different reflections from the pavilion below.
    const double scatter = (index % 2 == 0 ? 0.06 : -0.06) + (index % 3 == 0 ? 0.04 : 0.0);
    // The still brilliant's table, facet 32, gets about 0.12 + 0.625 + 0.038 + 0.06 = 0.84, a
    // little darker than the body colour.
    return 0.12 + 1.05 * diffuse + 0.9 * specular + scatter + 0.2 * glow;
}

// Three ramps meet at 1.0 and 1.5: dark to base, base to light, light to white. Tone 1.25 lies
// halfway between base and light. The clamps matter because PaintTable shifts the tone up and
// down.
Colour ToneColour(const JewelCut& cut, double tone) {
    if (tone <= 1.0) return Mix(cut.dark, cut.base, std::clamp(tone, 0.0, 1.0));
    if (tone <= 1.5) return Mix(cut.base, cut.light, (tone - 1.0) / 0.5);
    return Mix(cut.light, {1.0, 1.0, 1.0}, std::min((tone - 1.5) / 0.5, 1.0));
}

// Converts one device pixel along x into user units: at 20 pixels per unit it returns 0.05. One
// number serves both directions only while the scale is uniform.
double PixelInUnits(cairo_t* cr) {
    double dx = 1.0;
    double dy = 0.0;
    cairo_device_to_user_distance(cr, &dx, &dy);
    return std::hypot(dx, dy);
}

// The farther copy is fainter and goes first. Where the two overlap the darkness adds up to about
// 0.47, and the uncovered strip gives a softer edge.
void PaintShadow(cairo_t* cr, const JewelCut& cut) {
    OutlinePath(cr, cut, kShadowOffset.x * 1.6, kShadowOffset.y * 1.6);
    cairo_set_source_rgba(cr, 0.0, 0.0, 0.0, kShadowAlpha * 0.4);
    cairo_fill(cr);
    OutlinePath(cr, cut, kShadowOffset.x, kShadowOffset.y);
    cairo_set_source_rgba(cr, 0.0, 0.0, 0.0, kShadowAlpha);
    cairo_fill(cr);
}

void PaintHalo(cairo_t* cr, const JewelCut& cut, double glow) {
    if (glow <= 0.0) return;
    cairo_pattern_t* halo = cairo_pattern_create_radial(0.0, 0.0, 0.5, 0.0, 0.0, kHaloRadius);
    AddColourStop(halo, 0.0, WithAlpha(cut.light, 0.75 * glow));
    AddColourStop(halo, 0.55, WithAlpha(cut.base, 0.35 * glow));
    // The gradient reaches full transparency at the radius of the circle filled below, so the halo
    // ends without a visible edge.
    AddColourStop(halo, 1.0, WithAlpha(cut.base, 0.0));
    cairo_set_source(cr, halo);
    cairo_arc(cr, 0.0, 0.0, kHaloRadius, 0.0, 2.0 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(halo);
}

// Through the table one sees the pavilion's facets meeting at the culet below.
void PaintPavilionReflection(cairo_t* cr, const JewelCut& cut, const Facet& table) {
    Point centre = {0.0, 0.0};
    for (const Point3& corner : table.corners) {
        centre.x += corner.x / table.corners.size();
        centre.y += corner.y / table.corners.size();
    }
    const double pixel = PixelInUnits(cr);
    cairo_new_path(cr);
    for (const Point3& corner : table.corners) {
        // The move back to the centre before each line makes separate spokes instead of one
        // outline.
        cairo_move_to(cr, centre.x, centre.y);
        cairo_line_to(cr, corner.x, corner.y);
    }
    cairo_set_line_width(cr, pixel * 0.8);
    SetColour(cr, WithAlpha(cut.dark, 0.22));
    cairo_stroke(cr);
    cairo_new_path(cr);
    for (const Point3& corner : table.corners) {
        // The same corners drawn in to 0.45 of their distance from the centre; the line width set
        // for the spokes still applies.
        cairo_line_to(cr, centre.x + (corner.x - centre.x) * kCuletScale,
                      centre.y + (corner.y - centre.y) * kCuletScale);
    }
    cairo_close_path(cr);
    SetColour(cr, WithAlpha(cut.light, 0.22));
    cairo_stroke(cr);
}

void PaintTable(cairo_t* cr, const JewelCut& cut, const Facet& table, double tone) {
    // Looking through the table into the stone: lit at the upper left, deep further in.
    cairo_pattern_t* gradient = cairo_pattern_create_linear(-0.5, -0.5, 0.5, 0.5);
    // For a tone of 0.84 the three stops use 1.29, 0.84 and 0.49.
    AddColourStop(gradient, 0.0, ToneColour(cut, tone + 0.45));
    AddColourStop(gradient, 0.45, ToneColour(cut, tone));
    AddColourStop(gradient, 1.0, ToneColour(cut, tone - 0.35));
    FacetPath(cr, table);
    cairo_set_source(cr, gradient);
    cairo_fill(cr);
    cairo_pattern_destroy(gradient);
    PaintPavilionReflection(cr, cut, table);
}

void PaintFacets(cairo_t* cr, const JewelCut& cut, const JewelLook& look) {
    const Point3 light = LightDirection(look.lightTurn);
    const double pixel = PixelInUnits(cr);
    for (size_t i = 0; i < cut.facets.size(); ++i) {
        const Facet& facet = cut.facets[i];
        const double tone = FacetTone(FacetNormal(facet), light, look.glow, i);
        if (facet.table) {
            PaintTable(cr, cut, facet, tone);
        } else {
            FacetPath(cr, facet);
            SetColour(cr, ToneColour(cut, tone));
            // The path is kept because the hairline below strokes it again.
            cairo_fill_preserve(cr);
            // A hairline of the same colour closes the antialiasing seams between facets.
            cairo_set_line_width(cr, pixel * 0.6);
            cairo_stroke(cr);
        }
    }
    // Crisp facet edges catch a little light.
    cairo_set_line_width(cr, pixel * 0.7);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // Edges need a second pass: drawn along with the fills, they would be partly covered by the
    // next facet.
    for (const Facet& facet : cut.facets) {
        FacetPath(cr, facet);
        SetColour(cr, WithAlpha(cut.light, 0.28));
        cairo_stroke(cr);
    }
}

// The position is a distance along the diagonal, with 0 at the stone's centre. The paint covers
// the whole clip, so this must run inside the clip of the outline.
void PaintSweep(cairo_t* cr, double position) {
    const double diagonal = M_SQRT1_2;
    const double from = position - kSweepHalfWidth;
    const double to = position + kSweepHalfWidth;
    cairo_pattern_t* band =
        cairo_pattern_create_linear(from * diagonal, from * diagonal, to * diagonal, to * diagonal);
    cairo_pattern_add_color_stop_rgba(band, 0.0, 1.0, 1.0, 1.0, 0.0);
    cairo_pattern_add_color_stop_rgba(band, 0.5, 1.0, 1.0, 1.0, 0.62);
    cairo_pattern_add_color_stop_rgba(band, 1.0, 1.0, 1.0, 1.0, 0.0);
    cairo_set_source(cr, band);
    cairo_paint(cr);
    cairo_pattern_destroy(band);
}

// The girdle's upper-left edge catches the light; drawn inside the stone's clip.
void PaintRimLight(cairo_t* cr, const JewelCut& cut) {
    const double pixel = PixelInUnits(cr);
    // Shifted down and right, the line falls inside the clip at the upper left and mostly outside
    // it at the lower right, where the gradient has faded out anyway.
    OutlinePath(cr, cut, pixel * 1.2, pixel * 1.5);
    cairo_set_line_width(cr, pixel * 1.6);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_pattern_t* fade = cairo_pattern_create_linear(-0.8, -0.8, 0.4, 0.4);
    AddColourStop(fade, 0.0, WithAlpha(cut.light, 0.8));
    AddColourStop(fade, 1.0, WithAlpha(cut.light, 0.0));
    cairo_set_source(cr, fade);
    cairo_stroke(cr);
    cairo_pattern_destroy(fade);
}

// Called after the clip is lifted, so the line keeps its full width on both sides of the outline
// and covers the clip's edge.
void PaintRim(cairo_t* cr, const JewelCut& cut) {
    const double pixel = PixelInUnits(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    OutlinePath(cr, cut, 0.0, 0.0);
    SetColour(cr, WithAlpha(Shade(cut.dark, 0.55), 0.92));
    cairo_set_line_width(cr, pixel * 1.5);
    cairo_stroke(cr);
}
}  // namespace

// Draws a soft round core and a four-pointed star over it. The context should hold no unfinished
// path, since the arc adds to the current one, and its source colour is changed on return.
void PaintSparkle(cairo_t* cr, double x, double y, double radius, double alpha) {
    if (radius <= 0.0 || alpha <= 0.0) return;
    cairo_pattern_t* core = cairo_pattern_create_radial(x, y, 0.0, x, y, radius * 0.45);
    cairo_pattern_add_color_stop_rgba(core, 0.0, 1.0, 1.0, 1.0, alpha);
    cairo_pattern_add_color_stop_rgba(core, 1.0, 1.0, 1.0, 1.0, 0.0);
    cairo_set_source(cr, core);
    // The context holds its own reference to the source, so ours can go before the fill.
    cairo_pattern_destroy(core);
    cairo_arc(cr, x, y, radius * 0.45, 0.0, 2.0 * M_PI);
    cairo_fill(cr);
    // The control points sit this close to the centre and pull the four curves inward, which
    // leaves long thin points.
    const double waist = radius * 0.12;
    cairo_new_path(cr);
    cairo_move_to(cr, x, y - radius);
    cairo_curve_to(cr, x + waist * 0.3, y - waist, x + waist, y - waist * 0.3, x + radius, y);
    cairo_curve_to(cr, x + waist, y + waist * 0.3, x + waist * 0.3, y + waist, x, y + radius);
    cairo_curve_to(cr, x - waist * 0.3, y + waist, x - waist, y + waist * 0.3, x - radius, y);
    cairo_curve_to(cr, x - waist, y - waist * 0.3, x - waist * 0.3, y - waist, x, y - radius);
    cairo_close_path(cr);
    cairo_set_source_rgba(cr, 1.0, 1.0, 1.0, alpha);
    cairo_fill(cr);
}

void PaintJewel(cairo_t* cr, int kind, const JewelLook& look) {
    PaintCut(cr, CutOfKind(kind), look);
}

void PaintCut(cairo_t* cr, const JewelCut& cut, const JewelLook& look) {
    cairo_save(cr);
    PaintHalo(cr, cut, look.glow);
    PaintShadow(cr, cut);

    // A cairo clip can only shrink, so this inner save is what lets the restore further down lift
    // it for the rim and the sparkle.
    cairo_save(cr);
    OutlinePath(cr, cut, 0.0, 0.0);
    cairo_clip(cr);
    // The body colour lies beneath the facets and shows wherever they leave part of the outline
    // uncovered.
    SetColour(cr, cut.base);
    cairo_paint(cr);
    PaintFacets(cr, cut, look);
    PaintRimLight(cr, cut);
    // The default sweep equals kNoSweep and so fails this strict comparison; a still jewel gets no
    // band.
    if (look.sweep > kNoSweep) PaintSweep(cr, look.sweep);
    cairo_restore(cr);

    PaintRim(cr, cut);
    // The sparkle never vanishes: its radius goes from 0.3 at rest to 0.65 at full twinkle.
    PaintSparkle(cr, cut.glint.x, cut.glint.y, 0.3 + 0.35 * look.twinkle, 0.85);
    cairo_restore(cr);
}
