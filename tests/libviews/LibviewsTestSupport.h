#pragma once
// What the picture-view, cell and tab-bar suites share: reading pixels of a rendered screen, and plain
// pictures of a given size and colour.
#include <cairo.h>

#include <memory>
#include <string>

#include "platform/graphics/UIColor.h"
#include "platform/graphics/UIImage.h"

struct Pixel {
    int red, green, blue, alpha;
    friend bool operator==(const Pixel&, const Pixel&) = default;
};

inline Pixel pixelAt(const UIImage& image, int x, int y) {
    cairo_surface_t* surface = image.cairoSurface();
    cairo_surface_flush(surface);
    const unsigned char* p =
        cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface) + 4 * x;
    return {p[2], p[1], p[0], p[3]};
}

inline Pixel opaque(int red, int green, int blue) {
    return {red, green, blue, 255};
}

inline std::shared_ptr<UIImage> solidPicture(int width, int height, const UIColor& colour) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgba(cr, colour.red, colour.green, colour.blue, colour.alpha);
    cairo_paint(cr);
    cairo_destroy(cr);
    return UIImage::imageWithSurface(surface, 1.0);
}
