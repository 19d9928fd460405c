/*
 * Builds the shape, facets and colours of the seven stones. Each builder makes a closed outline
 * and the facets for it, either corner by corner with heights or by handing a ring of points to
 * CrownFacets. MakeCuts lines the results up in kind order and adds colours and glints from tables
 * in that same order. CutOfKind does all this once, on its first call, and then hands out
 * references into the one constant array.
 */
#include "tools/pictures/JewelCut.h"

#include <array>
#include <cmath>

#include "tools/pictures/FacetGeometry.h"

namespace {
constexpr double kTableScale = 0.52;   // table size relative to the girdle
constexpr double kGirdleSpill = 1.12;  // facet corners beyond a curved outline, clipped later

// The classic round brilliant: an octagonal table, eight star facets, eight kites and
// sixteen upper girdle facets.
JewelCut Brilliant() {
    JewelCut cut;
    cut.outline = RegularPolygon(96, 0.98, 0.0);
    const double starHeight = kCrownHeight * 0.55;
    // The table gains one corner per turn of the loop and is added last, as facet 32. The position
    // matters, because the painter varies a facet's brightness by its index.
    Facet top{{}, true};
    for (int i = 0; i < 8; ++i) {
        // Steps of 45 degrees from straight up, as y points down. The star points sit half a step
        // further on: for i = 0 the table corner is at -90, the star at -67.5 and the girdle
        // corners at -90, -67.5 and -45.
        const double angle = 45.0 * i - 90.0;
        const Point3 table = Lift(Polar(0.5, angle), kCrownHeight);
        const Point3 nextTable = Lift(Polar(0.5, angle + 45.0), kCrownHeight);
        const Point3 star = Lift(Polar(0.74, angle + 22.5), starHeight);
        const Point3 previousStar = Lift(Polar(0.74, angle - 22.5), starHeight);
        const Point3 girdleA = Lift(Polar(kGirdleSpill, angle), 0.0);
        const Point3 girdleB = Lift(Polar(kGirdleSpill, angle + 22.5), 0.0);
        const Point3 girdleC = Lift(Polar(kGirdleSpill, angle + 45.0), 0.0);
        top.corners.push_back(table);
        // Each step adds a star facet, a kite and two girdle facets, 32 in all. The previous star
        // of one step is the star of the step before, and girdleC is the next girdleA, so
        // neighbours meet without gaps.
        cut.facets.push_back({{table, nextTable, star}, false});
        cut.facets.push_back({{table, star, girdleA, previousStar}, false});
        cut.facets.push_back({{star, girdleA, girdleB}, false});
        cut.facets.push_back({{star, girdleB, girdleC}, false});
    }
    cut.facets.push_back(top);
    return cut;
}

// A hexagon lying wide and low, so it never passes for the round brilliant.
JewelCut Hexagon() {
    JewelCut cut;
    constexpr double kWidth = 1.12;
    constexpr double kHeight = 0.8;
    for (Point& corner : RegularPolygon(6, 1.0, 0.0)) {
        // A hexagon of radius 1 with corners on the x axis is only sqrt(0.75) high above its
        // centre; dividing by that makes the half height exactly kHeight.
        cut.outline.push_back({corner.x * kWidth, corner.y * kHeight / std::sqrt(0.75)});
    }
    cut.facets = CrownFacets(cut.outline, kTableScale, {0.0, 0.0});
    return cut;
}

// The sides are straight, so the four outline corners serve as the facet ring too, with no spill
// needed.
JewelCut Rhombus() {
    JewelCut cut;
    cut.outline = {{0.0, -1.1}, {0.82, 0.0}, {0.0, 1.1}, {-0.82, 0.0}};
    cut.facets = CrownFacets(cut.outline, 0.48, {0.0, 0.0});
    return cut;
}

// Step cut: two rings of long facets between the girdle and a wide table.
JewelCut EmeraldCut() {
    JewelCut cut;
    constexpr double kHalfWidth = 0.74;
    constexpr double kHalfHeight = 0.98;
    constexpr double kCorner = 0.3;
    // Clockwise on screen from the top edge. Each corner of the rectangle is cut off by kCorner,
    // so the top edge runs from x = -0.44 to 0.44.
    cut.outline = {{-kHalfWidth + kCorner, -kHalfHeight}, {kHalfWidth - kCorner, -kHalfHeight},
                   {kHalfWidth, -kHalfHeight + kCorner},  {kHalfWidth, kHalfHeight - kCorner},
                   {kHalfWidth - kCorner, kHalfHeight},   {-kHalfWidth + kCorner, kHalfHeight},
                   {-kHalfWidth, kHalfHeight - kCorner},  {-kHalfWidth, -kHalfHeight + kCorner}};
    // Scales and heights belong together by index, from the girdle to the table's edge. The lower
    // ring climbs 0.6 of the crown over 0.2 of scale and the upper one 0.4 over 0.18, so the lower
    // is steeper and takes a different tone.
    const std::array<double, 3> ringScale = {1.0, 0.8, 0.62};
    const std::array<double, 3> ringHeight = {0.0, kCrownHeight * 0.6, kCrownHeight};
    const size_t count = cut.outline.size();
    for (size_t ring = 0; ring + 1 < ringScale.size(); ++ring) {
        for (size_t i = 0; i < count; ++i) {
            const size_t next = (i + 1) % count;
            const Point origin{0.0, 0.0};
            cut.facets.push_back(
                {{Lift(Scaled(cut.outline[i], ringScale[ring], origin), ringHeight[ring]),
                  Lift(Scaled(cut.outline[next], ringScale[ring], origin), ringHeight[ring]),
                  Lift(Scaled(cut.outline[next], ringScale[ring + 1], origin),
                       ringHeight[ring + 1]),
                  Lift(Scaled(cut.outline[i], ringScale[ring + 1], origin), ringHeight[ring + 1])},
                 false});
        }
    }
    // The table reuses the last ring scale and the full crown height, so its edge coincides with
    // the inner edge of the upper ring.
    Facet top{{}, true};
    for (const Point& point : cut.outline) {
        top.corners.push_back(Lift(Scaled(point, ringScale.back(), {0.0, 0.0}), kCrownHeight));
    }
    cut.facets.push_back(top);
    return cut;
}

// A pear: a point at the top and a round belly below.
JewelCut Pear() {
    JewelCut cut;
    constexpr double kTipY = -1.06;
    constexpr Point kBelly{0.0, 0.26};
    constexpr double kBellyRadius = 0.72;
    const double distance = kBelly.y - kTipY;
    // The angle at the belly's centre between the line to the tip and the radius to a tangent
    // point: acos(0.72 / 1.32) is about 56.9 degrees. The tip must lie outside the belly circle,
    // or acos has no result.
    const double tangentDegrees = std::acos(kBellyRadius / distance) * 180.0 / M_PI;
    // Around the belly from the right tangent point, through the bottom, to the left one.
    const double startDegrees = -90.0 + tangentDegrees;
    // The mirror image of the start: the arc runs from about -33.1 to 213.1 degrees.
    const double endDegrees = 270.0 - tangentDegrees;
    constexpr int kArcPoints = 40;
    constexpr int kSidePoints = 12;
    constexpr double kSideBulge = 0.07;
    const Point start = {kBelly.x + kBellyRadius * std::cos(startDegrees * M_PI / 180.0),
                         kBelly.y + kBellyRadius * std::sin(startDegrees * M_PI / 180.0)};
    for (int i = 0; i < kSidePoints; ++i) {  // right side, tip down to the belly
        const double t = static_cast<double>(i) / kSidePoints;
        // The bulge is zero at both ends of the side, so the side meets the tip and the belly
        // without a step.
        const double bulge = kSideBulge * std::sin(t * M_PI);
        cut.outline.push_back({start.x * t + bulge, kTipY + (start.y - kTipY) * t});
    }
    for (int i = 0; i <= kArcPoints; ++i) {
        const double degrees = startDegrees + (endDegrees - startDegrees) * i / kArcPoints;
        cut.outline.push_back({kBelly.x + kBellyRadius * std::cos(degrees * M_PI / 180.0),
                               kBelly.y + kBellyRadius * std::sin(degrees * M_PI / 180.0)});
    }
    // Both ends are left out: the arc has already added the tangent point, and the tip opened the
    // outline. The closed path thus has no doubled corner.
    for (int i = kSidePoints - 1; i > 0; --i) {  // left side, back up to the tip
        const double t = static_cast<double>(i) / kSidePoints;
        const double bulge = kSideBulge * std::sin(t * M_PI);
        cut.outline.push_back({-start.x * t - bulge, kTipY + (start.y - kTipY) * t});
    }
    std::vector<Point> ring = {{0.0, kTipY}};
    for (int i = 0; i <= 6; ++i) {
        const double degrees = startDegrees + (endDegrees - startDegrees) * i / 6.0;
        // Chords cut inside a circle, so the corners are pushed out. At 41-degree steps the middle
        // of a chord is still about 0.755 from the belly's centre, beyond its radius of 0.72.
        ring.push_back(Polar(kBellyRadius * kGirdleSpill, degrees));
        ring.back().y += kBelly.y;
    }
    cut.facets = CrownFacets(ring, 0.5, {0.0, 0.12});
    return cut;
}

// A trillion: a triangle with gently bowed sides.
JewelCut Trillion() {
    JewelCut cut;
    const std::array<Point, 3> corners = {Point{0.0, -1.08}, Point{1.04, 0.7}, Point{-1.04, 0.7}};
    const Point centre = {0.0, 0.1};
    constexpr double kBow = 0.14;
    constexpr int kSidePoints = 16;
    std::vector<Point> ring;
    for (size_t side = 0; side < corners.size(); ++side) {
        const Point& a = corners[side];
        const Point& b = corners[(side + 1) % corners.size()];
        const Point middle = Midpoint(a, b);
        const double length = std::hypot(middle.x - centre.x, middle.y - centre.y);
        const Point out = {(middle.x - centre.x) / length, (middle.y - centre.y) / length};
        for (int i = 0; i < kSidePoints; ++i) {
            // t stops short of 1, because the next side adds the shared corner as its own first
            // point.
            const double t = static_cast<double>(i) / kSidePoints;
            // A parabola that is zero at the corners and kBow at the middle; a quarter of the way
            // along it gives 0.105.
            const double bow = kBow * 4.0 * t * (1.0 - t);
            cut.outline.push_back(
                {a.x + (b.x - a.x) * t + out.x * bow, a.y + (b.y - a.y) * t + out.y * bow});
        }
        ring.push_back(a);
        // The ring's middle corner goes 0.168 out, past the 0.14 of the bowed outline.
        ring.push_back({middle.x + out.x * kBow * 1.2, middle.y + out.y * kBow * 1.2});
    }
    cut.facets = CrownFacets(ring, 0.42, centre);
    return cut;
}

JewelCut Star() {
    JewelCut cut;
    constexpr int kPoints = 5;
    constexpr double kOuter = 1.1;
    constexpr double kInner = 0.5;
    constexpr double kDrop = 0.08;  // the star's visual centre sits below its points' centre
    for (int i = 0; i < kPoints * 2; ++i) {
        // Even corners are tips and odd ones notches, 36 degrees apart, starting with a tip
        // straight up.
        Point point = Polar(i % 2 == 0 ? kOuter : kInner, -90.0 + 180.0 * i / kPoints);
        point.y += kDrop;
        cut.outline.push_back(point);
    }
    // Each arm is a ridge from its point to the raised centre, lit on one side.
    const Point3 apex = {0.0, kDrop, kCrownHeight * 1.1};
    for (size_t i = 0; i < cut.outline.size(); ++i) {
        const Point& a = cut.outline[i];
        const Point& b = cut.outline[(i + 1) % cut.outline.size()];
        // Ten triangles share the apex and none is marked as a table, so this stone gets no table
        // gradient or culet reflection.
        cut.facets.push_back({{Lift(a, 0.0), Lift(b, 0.0), apex}, false});
    }
    return cut;
}

Colour Rgb(int red, int green, int blue) {
    return {red / 255.0, green / 255.0, blue / 255.0};
}

std::array<JewelCut, kJewelKinds> MakeCuts() {
    std::array<JewelCut, kJewelKinds> cuts = {Brilliant(), Hexagon(),  Rhombus(), EmeraldCut(),
                                              Pear(),      Trillion(), Star()};
    const std::array<std::array<Colour, 3>, kJewelKinds> colours = {{
        {Rgb(96, 4, 18), Rgb(226, 28, 48), Rgb(255, 160, 160)},      // ruby
        {Rgb(120, 46, 4), Rgb(246, 132, 24), Rgb(255, 222, 150)},    // amber
        {Rgb(130, 92, 0), Rgb(250, 212, 36), Rgb(255, 252, 196)},    // citrine
        {Rgb(4, 70, 30), Rgb(34, 186, 78), Rgb(176, 255, 190)},      // emerald
        {Rgb(10, 32, 120), Rgb(44, 116, 244), Rgb(170, 210, 255)},   // sapphire
        {Rgb(62, 14, 100), Rgb(170, 64, 224), Rgb(236, 190, 255)},   // amethyst
        {Rgb(92, 98, 128), Rgb(214, 220, 236), Rgb(255, 255, 255)},  // diamond
    }};
    const std::array<Point, kJewelKinds> glints = {
        Point{-0.38, -0.46}, Point{-0.4, -0.44}, Point{-0.26, -0.4}, Point{-0.36, -0.5},
        Point{-0.28, -0.26}, Point{-0.2, -0.26}, Point{-0.08, -0.46}};
    // The builders fill only the outline and the facets. The index ties the three lists together,
    // so a new or moved kind needs the same place in the builders, colours and glints.
    for (int kind = 0; kind < kJewelKinds; ++kind) {
        cuts[kind].glint = glints[kind];
        cuts[kind].dark = colours[kind][0];
        cuts[kind].base = colours[kind][1];
        cuts[kind].light = colours[kind][2];
    }
    return cuts;
}
}  // namespace

const JewelCut& CutOfKind(int kind) {
    static const std::array<JewelCut, kJewelKinds> cuts = MakeCuts();
    // The remainder keeps the index inside the array: kind 7 gives the ruby again.
    return cuts[static_cast<size_t>(kind) % kJewelKinds];
}
