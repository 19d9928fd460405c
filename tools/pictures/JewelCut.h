#pragma once

#include <vector>

#include "tools/pictures/Canvas.h"

// Jewels are drawn in their own unit space: centred on the origin, about one unit in radius,
// y pointing down as on screen.
struct Point {
    double x;
    double y;
};

// A point of a facet, with its height above the girdle plane (toward the viewer).
struct Point3 {
    double x;
    double y;
    double z;
};

// One flat face of a cut stone.
struct Facet {
    std::vector<Point3> corners;
    bool table;  // the flat top face, painted with its own gradient
};

// The shape and cut of one jewel kind.
struct JewelCut {
    std::vector<Point> outline;  // the silhouette, closed, as a fine polygon
    std::vector<Facet> facets;   // cover the outline; anything beyond it is clipped away
    Colour dark;                 // facets turned away from the light
    Colour base;                 // the body colour
    Colour light;                // facets facing the light
    Point glint;                 // where the resting sparkle sits, well inside the outline
};

constexpr int kJewelKinds = 7;

// The seven kinds differ in colour and in silhouette, so they stay apart for every eye:
// red brilliant, amber hexagon, yellow rhombus, green emerald cut, blue pear,
// purple trillion, white star.
const JewelCut& CutOfKind(int kind);
