#pragma once
// The picture a view's drawRect made, kept between frames so that a frame in which only positions or
// animations changed copies pictures instead of drawing them again.
#include <cairo.h>

#include "platform/ui/UIView.h"

struct UIView::Backing {
    Backing() = default;
    ~Backing() {
        if (surface) cairo_surface_destroy(surface);
    }
    Backing(const Backing&) = delete;
    Backing& operator=(const Backing&) = delete;

    cairo_surface_t* surface = nullptr;
    CGSize size;
    double scale = 0;
    // drawRect drew nothing at this size: nothing to copy until the view asks to be drawn again.
    bool empty = false;
};
