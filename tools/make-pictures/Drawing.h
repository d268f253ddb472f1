#pragma once

#include <cairo.h>

#include <string>

// Shared brushes for the generator: one warm palette and the shapes every picture is built from.
struct Rgb {
    double r, g, b;
};

Rgb hex(unsigned value);

namespace palette {
inline const Rgb leaf = hex(0x5fae3e);
inline const Rgb leafDark = hex(0x3a7a24);
inline const Rgb leafLight = hex(0x9bd66b);
inline const Rgb cream = hex(0xfff6e4);
inline const Rgb peach = hex(0xffd9a8);
inline const Rgb orange = hex(0xf29a3a);
inline const Rgb brown = hex(0x6b4a2f);
inline const Rgb ink = hex(0x3b2f27);
inline const Rgb sky = hex(0x7cc6ee);
}  // namespace palette

// A canvas that owns its surface and writes itself out as PNG.
class Canvas {
public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;
    cairo_t* cr() const { return cr_; }
    int width() const { return width_; }
    int height() const { return height_; }
    void save(const std::string& path) const;

private:
    int width_, height_;
    cairo_surface_t* surface_;
    cairo_t* cr_;
};

void setColor(cairo_t* cr, Rgb color, double alpha = 1.0);
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double radius);
// Fills the current path top to bottom between two colours, keeping the path.
void fillVertical(cairo_t* cr, double y0, double y1, Rgb top, Rgb bottom, double alpha = 1.0);
// A soft drop shadow under a rounded rectangle: stacked, widening, faint copies stand in for a blur.
void roundedShadow(cairo_t* cr, double x, double y, double w, double h, double radius, double spread,
                   double alpha);
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);
void circle(cairo_t* cr, double cx, double cy, double r);
// A leaf pointing up-right, its stem at (x, y), `size` long.
void leafShape(cairo_t* cr, double x, double y, double size, double angle);

enum class Align { left, center, right };
struct TextStyle {
    std::string font = "DejaVu Sans Bold";
    double size = 12;
    Rgb color = palette::ink;
    double alpha = 1.0;
    Align align = Align::center;
};
// Lays out `markup` wrapped within `width` with its top at y and returns its height.
double drawText(cairo_t* cr, const std::string& markup, double x, double y, double width,
                const TextStyle& style);
// Outer width of a single line, for fitting a wordmark into a fixed space.
double textWidth(cairo_t* cr, const std::string& markup, const TextStyle& style);
void textPath(cairo_t* cr, const std::string& markup, double x, double y, const TextStyle& style);
