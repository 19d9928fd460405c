#pragma once

#include <cairo.h>

#include <cstdint>

// A colour with straight (not premultiplied) channels from 0 to 1.
struct Colour {
    double red;
    double green;
    double blue;
    double alpha = 1.0;
};

// A colour scaled toward black (factor below 1) or toward white (factor above 1).
Colour Shade(const Colour& colour, double factor);
// The straight mix of two colours: 0 gives a, 1 gives b.
Colour Mix(const Colour& a, const Colour& b, double amount);
Colour WithAlpha(const Colour& colour, double alpha);

// An ARGB32 cairo drawing surface with its context; owns both.
class Canvas {
public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    cairo_t* Context() const { return context; }
    cairo_surface_t* Surface() const { return surface; }
    int Width() const { return width; }
    int Height() const { return height; }

    // Premultiplied 0xAARRGGBB of pixel (x, y); flushes pending drawing first.
    uint32_t Pixel(int x, int y) const;
    // Row y of the premultiplied pixels, for direct edits; call MarkDirty afterwards.
    uint32_t* Row(int y);
    void MarkDirty();

private:
    const int width;
    const int height;
    cairo_surface_t* surface;
    cairo_t* context;
};

void SetColour(cairo_t* cr, const Colour& colour);
// Adds a rounded rectangle to the current path.
void RoundedRectangle(cairo_t* cr, double x, double y, double width, double height, double radius);
void AddColourStop(cairo_pattern_t* pattern, double offset, const Colour& colour);
// A linear gradient from `from` at y = top to `to` at y = bottom; the caller owns it.
cairo_pattern_t* VerticalGradient(double top, double bottom, const Colour& from, const Colour& to);
// Fills the current path with the pattern, then releases the pattern.
void FillWith(cairo_t* cr, cairo_pattern_t* pattern);
