/*
 * Builds the triangles and flat top of a cut jewel from a girdle outline. RegularPolygon can
 * supply the ring; CrownFacets shrinks it to the table, lifts both to their heights and joins them
 * edge by edge. A ring of 8 points gives 8 * 3 + 1 = 25 facets with a table, or 16 with a scale of
 * 0.
 */
#include "tools/pictures/FacetGeometry.h"

#include <cmath>

namespace {
constexpr double kBezelRise = 0.12;  // share of the crown height a girdle edge's midpoint rises
}  // namespace

Point Polar(double radius, double degrees) {
    const double radians = degrees * M_PI / 180.0;
    return {radius * std::cos(radians), radius * std::sin(radians)};
}

Point3 Lift(const Point& point, double z) {
    return {point.x, point.y, z};
}

Point Scaled(const Point& point, double factor, const Point& centre) {
    return {centre.x + (point.x - centre.x) * factor, centre.y + (point.y - centre.y) * factor};
}

Point Midpoint(const Point& a, const Point& b) {
    return {(a.x + b.x) / 2.0, (a.y + b.y) / 2.0};
}

std::vector<Facet> CrownFacets(const std::vector<Point>& ring, double tableScale,
                               const Point& centre) {
    std::vector<Facet> facets;
    const size_t count = ring.size();
    std::vector<Point> table;
    for (const Point& point : ring) table.push_back(Scaled(point, tableScale, centre));
    for (size_t i = 0; i < count; ++i) {
        const size_t next = (i + 1) % count;
        const Point3 outerA = Lift(ring[i], 0.0);
        const Point3 outerB = Lift(ring[next], 0.0);
        const Point3 innerA = Lift(table[i], kCrownHeight);
        const Point3 innerB = Lift(table[next], kCrownHeight);
        const Point3 middle = Lift(Midpoint(ring[i], ring[next]), kCrownHeight * kBezelRise);
        // The corners of each facet run in the ring's own direction; keep that order when changing
        // one.
        facets.push_back({{outerA, middle, innerA}, false});
        facets.push_back({{outerB, innerB, middle}, false});
        // At scale 0 the inner points coincide at the centre, so this triangle would have no area.
        if (tableScale > 0.0) facets.push_back({{middle, innerB, innerA}, false});
    }
    if (tableScale > 0.0) {
        Facet top{{}, true};
        for (const Point& point : table) top.corners.push_back(Lift(point, kCrownHeight));
        facets.push_back(top);
    }
    return facets;
}

// The first corner is not repeated at the end; CrownFacets closes the ring by its modulo.
std::vector<Point> RegularPolygon(int sides, double radius, double startDegrees) {
    std::vector<Point> points;
    for (int i = 0; i < sides; ++i)
        points.push_back(Polar(radius, startDegrees + 360.0 * i / sides));
    return points;
}
