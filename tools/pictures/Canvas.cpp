/*
 * Wraps cairo's image surface and adds colour, path and gradient helpers for painting on it. A
 * Canvas owns a surface and a context; drawing goes through the context, while Pixel and Row reach
 * into the same memory and so flush first. After edits through Row, MarkDirty must be called
 * before cairo uses the surface again. A gradient from VerticalGradient can be handed to FillWith,
 * which releases it.
 */
#include "tools/pictures/Canvas.h"

#include <algorithm>
#include <cmath>

// A channel of 0.5 becomes 0.25 at factor 0.5 and 0.75 at factor 1.5; from factor 2 on the colour
// is white. Alpha stays as it was.
Colour Shade(const Colour& colour, double factor) {
    if (factor <= 1.0) {
        return {colour.red * factor, colour.green * factor, colour.blue * factor, colour.alpha};
    }
    return Mix(colour, {1.0, 1.0, 1.0, colour.alpha}, std::min(factor - 1.0, 1.0));
}

Colour Mix(const Colour& a, const Colour& b, double amount) {
    const double keep = 1.0 - amount;
    return {a.red * keep + b.red * amount, a.green * keep + b.green * amount,
            a.blue * keep + b.blue * amount, a.alpha * keep + b.alpha * amount};
}

Colour WithAlpha(const Colour& colour, double alpha) {
    return {colour.red, colour.green, colour.blue, alpha};
}

Canvas::Canvas(int width, int height)
    : width(width),
      height(height),
      surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      context(cairo_create(surface)) {}

Canvas::~Canvas() {
    cairo_destroy(context);
    cairo_surface_destroy(surface);
}

uint32_t Canvas::Pixel(int x, int y) const {
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    // The stride counts bytes, so the row offset is added before the cast to pixels. x and y are
    // not checked.
    return reinterpret_cast<const uint32_t*>(data + y * stride)[x];
}

uint32_t* Canvas::Row(int y) {
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    return reinterpret_cast<uint32_t*>(data + y * cairo_image_surface_get_stride(surface));
}

void Canvas::MarkDirty() {
    cairo_surface_mark_dirty(surface);
}

void SetColour(cairo_t* cr, const Colour& colour) {
    cairo_set_source_rgba(cr, colour.red, colour.green, colour.blue, colour.alpha);
}

void RoundedRectangle(cairo_t* cr, double x, double y, double width, double height, double radius) {
    // A radius over half the shorter side would make the arcs overlap: a 10 by 4 box with radius 3
    // gets 2.
    const double r = std::min(radius, std::min(width, height) / 2.0);
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + width - r, y + r, r, -M_PI / 2.0, 0.0);
    cairo_arc(cr, x + width - r, y + height - r, r, 0.0, M_PI / 2.0);
    cairo_arc(cr, x + r, y + height - r, r, M_PI / 2.0, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3.0 * M_PI / 2.0);
    cairo_close_path(cr);
}

void AddColourStop(cairo_pattern_t* pattern, double offset, const Colour& colour) {
    cairo_pattern_add_color_stop_rgba(pattern, offset, colour.red, colour.green, colour.blue,
                                      colour.alpha);
}

cairo_pattern_t* VerticalGradient(double top, double bottom, const Colour& from, const Colour& to) {
    cairo_pattern_t* gradient = cairo_pattern_create_linear(0.0, top, 0.0, bottom);
    AddColourStop(gradient, 0.0, from);
    AddColourStop(gradient, 1.0, to);
    return gradient;
}

void FillWith(cairo_t* cr, cairo_pattern_t* pattern) {
    cairo_set_source(cr, pattern);
    cairo_fill(cr);
    // The context holds its own reference to its source, so this drops the creator's; the caller
    // must not use the pattern again.
    cairo_pattern_destroy(pattern);
}
