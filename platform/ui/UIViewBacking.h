#pragma once
// The picture a view's drawRect made, kept between frames so that a frame in which only positions or
// animations changed copies pictures instead of drawing them again.
#include <memory>

#include "platform/graphics/UIImage.h"
#include "platform/ui/UIView.h"

struct UIView::Backing {
    // nullptr when drawRect drew nothing at this size: there is nothing to copy.
    std::shared_ptr<UIImage> picture;
    CGSize size;
    double scale = 0;
};
