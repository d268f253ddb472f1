#pragma once
// What the picture-view, cell and tab-bar suites share: reading pixels of a rendered screen, and plain
// pictures of a given size and colour.
#include <cairo.h>

#include <memory>
#include <string>

#include "platform/graphics/UIColor.h"
#include "platform/graphics/UIImage.h"
#include "support/Pixels.h"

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
