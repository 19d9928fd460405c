#pragma once

#include <vector>

#include "tools/pictures/JewelCut.h"

// Building blocks of the jewel cuts, in the jewels' unit space.

constexpr double kCrownHeight = 0.45;  // height of the table above the girdle, in radii

// The point at the given radius and angle (degrees clockwise from the +x axis, y down).
Point Polar(double radius, double degrees);
// The flat point raised to height z.
Point3 Lift(const Point& point, double z);
// The point moved toward (factor below 1) or away from centre.
Point Scaled(const Point& point, double factor, const Point& centre);
Point Midpoint(const Point& a, const Point& b);
std::vector<Point> RegularPolygon(int sides, double radius, double startDegrees);

// The crown facets from a girdle ring up to a table of the ring's shape scaled by
// tableScale about centre: each girdle edge gives three triangles around its slightly raised
// midpoint, so neighbouring facets catch the light differently. A scale of 0 makes a pyramid.
std::vector<Facet> CrownFacets(const std::vector<Point>& ring, double tableScale,
                               const Point& centre);
