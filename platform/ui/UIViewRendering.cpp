// Drawing the view tree. Each view's own content (what its drawRect draws) is kept as a picture between
// frames, so a frame in which views only moved, faded or animated copies pictures and draws nothing anew.
#include <cairo.h>

#include <cmath>
#include <cstdint>

#include "platform/graphics/CGContext.h"
#include "platform/ui/UIViewBacking.h"

namespace {

// Where the view's bounds go in its superview's, as shown now.
CGAffineTransform placement(const CALayerState& shown) {
    const CGAffineTransform toAnchor = CGAffineTransformMakeTranslation(
        -(shown.bounds.origin.x + shown.anchorPoint.x * shown.bounds.size.width),
        -(shown.bounds.origin.y + shown.anchorPoint.y * shown.bounds.size.height));
    return CGAffineTransformConcat(CGAffineTransformConcat(toAnchor, shown.transform),
                                   CGAffineTransformMakeTranslation(shown.position.x, shown.position.y));
}

bool isBlank(cairo_surface_t* surface) {
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const int width = cairo_image_surface_get_width(surface),
              height = cairo_image_surface_get_height(surface);
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
        for (int x = 0; x < width; ++x) {
            if (row[x] != 0) return false;
        }
    }
    return true;
}

}  // namespace

void UIView::renderInContext(CGContext& context) {
    const CALayerState shown = layer_->presentationLayer();
    if (shown.hidden || shown.opacity <= 0) return;
    context.saveGState();
    if (clipsToBounds_) context.clipToRect(shown.bounds);
    // As the phone draws, a translucent view's opacity multiplies into each of its subviews rather than
    // fading the group as one picture.
    if (shown.opacity < 1) context.setAlpha(context.alpha() * shown.opacity);
    if (backgroundColor_ && backgroundColor_->alpha > 0) {
        context.setFillColor(*backgroundColor_);
        context.fillRect(shown.bounds);
    }
    renderOwnContent(context, shown);
    // A copy: drawing may add subviews (and they are drawn in this same frame).
    const std::vector<std::shared_ptr<UIView>> subviews = subviews_;
    for (const auto& subview : subviews) subview->renderAsSubview(context);
    context.restoreGState();
}

void UIView::renderAsSubview(CGContext& context) {
    const CALayerState shown = layer_->presentationLayer();
    if (shown.hidden || shown.opacity <= 0) return;
    context.saveGState();
    context.concatCTM(placement(shown));
    renderInContext(context);
    context.restoreGState();
}

void UIView::renderOwnContent(CGContext& context, const CALayerState& shown) {
    const double scale = context.scale();
    if (!backing_ || layer_->needsDisplay() || backing_->size != layer_->bounds().size ||
        backing_->scale != scale) {
        redrawBacking(scale);
    }
    if (!backing_->picture) return;
    context.drawImageInRect(*backing_->picture,
                            UIViewContentModeRect(contentMode_, backing_->size, shown.bounds));
}

void UIView::redrawBacking(double scale) {
    const CGRect bounds = layer_->bounds();
    backing_ = std::make_unique<Backing>();
    backing_->size = bounds.size;
    backing_->scale = scale;
    // Cleared first: a view that asks to be drawn again while it draws is drawn again next frame.
    layer_->clearNeedsDisplay();
    const int width = static_cast<int>(std::ceil(bounds.size.width * scale));
    const int height = static_cast<int>(std::ceil(bounds.size.height * scale));
    if (width <= 0 || height <= 0) return;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    {
        CGContext drawing(surface, scale);
        drawing.translateCTM(-bounds.origin.x, -bounds.origin.y);
        UIGraphicsPushContext(&drawing);
        reachedBaseDrawRect_ = false;
        drawRect(bounds);
        UIGraphicsPopContext();
    }
    // Most views draw nothing of their own: keep no picture for them, so frames skip them.
    if (reachedBaseDrawRect_ && isBlank(surface)) {
        cairo_surface_destroy(surface);
        return;
    }
    backing_->picture = UIImage::imageWithSurface(surface, scale);
}
