/*
 * Wraps cairo and Pango for the picture tools: a canvas that owns its image and writes it as a
 * PNG, and free functions that work on any cairo context. Shape functions and textPath only extend
 * the current path, so a fill or stroke must follow, while drawText and roundedShadow paint at
 * once.
 */
#include "Drawing.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

Rgb hex(unsigned value) {
    // For example 0xf07c2a splits into 240, 124 and 42, giving about 0.94, 0.49 and 0.16.
    return {((value >> 16) & 0xff) / 255.0, ((value >> 8) & 0xff) / 255.0, (value & 0xff) / 255.0};
}

// The context is created from surface_, so the class must declare surface_ before cr_.
Canvas::Canvas(int width, int height)
    : width_(width),
      height_(height),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      cr_(cairo_create(surface_)) {}

Canvas::~Canvas() {
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

void Canvas::save(const std::string& path) const {
    cairo_surface_flush(surface_);
    if (cairo_surface_write_to_png(surface_, path.c_str()) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("cannot write " + path);
}

void setColor(cairo_t* cr, Rgb color, double alpha) {
    cairo_set_source_rgba(cr, color.r, color.g, color.b, alpha);
}

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double radius) {
    // Keeps opposite corners from overlapping: a 40 by 10 box asked for radius 8 gets 5.
    radius = std::min({radius, w / 2, h / 2});
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - radius, y + radius, radius, -M_PI / 2, 0);
    cairo_arc(cr, x + w - radius, y + h - radius, radius, 0, M_PI / 2);
    cairo_arc(cr, x + radius, y + h - radius, radius, M_PI / 2, M_PI);
    cairo_arc(cr, x + radius, y + radius, radius, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void fillVertical(cairo_t* cr, double y0, double y1, Rgb top, Rgb bottom, double alpha) {
    cairo_pattern_t* gradient = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgba(gradient, 0, top.r, top.g, top.b, alpha);
    cairo_pattern_add_color_stop_rgba(gradient, 1, bottom.r, bottom.g, bottom.b, alpha);
    cairo_set_source(cr, gradient);
    // The path survives, so the caller can stroke the same outline, or must call cairo_new_path
    // before the next shape.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(gradient);
}

void roundedShadow(cairo_t* cr, double x, double y, double w, double h, double radius, double spread,
                   double alpha) {
    const int steps = std::max(1, int(spread * 2));
    // Stacks faint rectangles, largest first. A spread of 4 gives 8 of them, each at an eighth of
    // alpha; the middle lies under all 8 and the rim under one, so the shadow fades outwards.
    for (int i = steps; i >= 1; --i) {
        const double grow = spread * i / steps;
        roundedRect(cr, x - grow, y - grow, w + 2 * grow, h + 2 * grow, radius + grow);
        cairo_set_source_rgba(cr, 0, 0, 0, alpha / steps);
        cairo_fill(cr);
    }
}

void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    // The path keeps its shape after the restore, and a later stroke gets an even width instead of
    // a stretched one.
    cairo_restore(cr);
}

void circle(cairo_t* cr, double cx, double cy, double r) {
    ellipse(cr, cx, cy, r, r);
}

// The stem is at x, y and the leaf turns about it; at angle 0 the tip points up and to the right.
void leafShape(cairo_t* cr, double x, double y, double size, double angle) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    cairo_new_sub_path(cr);
    cairo_move_to(cr, 0, 0);
    cairo_curve_to(cr, size * 0.45, -size * 0.15, size * 0.8, -size * 0.55, size, -size);
    cairo_curve_to(cr, size * 0.45, -size * 0.95, size * 0.05, -size * 0.6, 0, 0);
    cairo_close_path(cr);
    cairo_restore(cr);
}

namespace {

// The caller owns the layout and must unref it. A width of 0 means no wrapping.
PangoLayout* layoutFor(cairo_t* cr, const std::string& markup, const TextStyle& style, double width) {
    PangoLayout* layout = pango_cairo_create_layout(cr);
    PangoFontDescription* font = pango_font_description_from_string(style.font.c_str());
    pango_font_description_set_absolute_size(font, style.size * PANGO_SCALE);
    pango_layout_set_font_description(layout, font);
    pango_font_description_free(font);
    pango_layout_set_markup(layout, markup.c_str(), -1);
    if (width > 0) {
        pango_layout_set_width(layout, int(width * PANGO_SCALE));
        pango_layout_set_wrap(layout, PANGO_WRAP_WORD);
    }
    // The order must match the numeric values of style.align.
    const PangoAlignment alignments[] = {PANGO_ALIGN_LEFT, PANGO_ALIGN_CENTER, PANGO_ALIGN_RIGHT};
    pango_layout_set_alignment(layout, alignments[int(style.align)]);
    return layout;
}

}  // namespace

double drawText(cairo_t* cr, const std::string& markup, double x, double y, double width,
                const TextStyle& style) {
    PangoLayout* layout = layoutFor(cr, markup, style, width);
    int w = 0, h = 0;
    pango_layout_get_pixel_size(layout, &w, &h);
    setColor(cr, style.color, style.alpha);
    cairo_move_to(cr, x, y);
    pango_cairo_show_layout(cr, layout);
    g_object_unref(layout);
    // The height in pixels lets a caller place what comes below.
    return h;
}

double textWidth(cairo_t* cr, const std::string& markup, const TextStyle& style) {
    PangoLayout* layout = layoutFor(cr, markup, style, 0);
    PangoRectangle ink, logical;
    pango_layout_get_pixel_extents(layout, &ink, &logical);
    g_object_unref(layout);
    // The logical width counts the full advance, including spaces, not just the inked part.
    return logical.width;
}

void textPath(cairo_t* cr, const std::string& markup, double x, double y, const TextStyle& style) {
    PangoLayout* layout = layoutFor(cr, markup, style, 0);
    cairo_move_to(cr, x, y);
    pango_cairo_layout_path(cr, layout);
    g_object_unref(layout);
}
