#pragma once
// Reading single pixels of a rendered picture, for tests that check where something was drawn.
#include <cairo.h>

#include "platform/graphics/UIImage.h"

struct Pixel {
    int red, green, blue, alpha;
    friend bool operator==(const Pixel&, const Pixel&) = default;
};

// The pixel at (x, y) of the picture's surface, in device pixels, unpremultiplied channels as stored.
inline Pixel pixelAt(const UIImage& image, int x, int y) {
    cairo_surface_t* surface = image.cairoSurface();
    cairo_surface_flush(surface);
    const unsigned char* p =
        cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface) + 4 * x;
    return {p[2], p[1], p[0], p[3]};
}
