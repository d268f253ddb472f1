// Drawing the view tree. Each view's own content (what its drawRect draws) is kept as a picture between
// frames, so a frame in which views only moved, faded or animated copies pictures and draws nothing anew.
#include <cairo.h>

#include <cmath>
#include <cstdint>

#include "platform/graphics/CGContext.h"
#include "platform/graphics/UIImage.h"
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

// Draws the view's content with `surface` as the current context, in the view's bounds.
template <class View>
void drawInto(cairo_surface_t* surface, double scale, const CGRect& bounds, View&& draw) {
    CGContext drawing(surface, scale);
    drawing.translateCTM(-bounds.origin.x, -bounds.origin.y);
    UIGraphicsPushContext(&drawing);
    draw();
    UIGraphicsPopContext();
}

// A view's kept picture laid into its place. Pictures are drawn at the screen's own scale, so this is
// nearly always a plain copy of pixels; it goes straight to Cairo, without the general picture drawing's
// stretchable caps and padding, because every view of every frame passes through here.
void composite(CGContext& context, const UIImage& picture, const CGRect& rect) {
    if (rect.size.width <= 0 || rect.size.height <= 0) return;
    cairo_t* cr = context.cairo();
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(picture.cairoSurface());
    cairo_matrix_t toPicture;
    cairo_matrix_init_scale(&toPicture, picture.pixelWidth() / rect.size.width,
                            picture.pixelHeight() / rect.size.height);
    cairo_matrix_translate(&toPicture, -rect.origin.x, -rect.origin.y);
    cairo_pattern_set_matrix(pattern, &toPicture);
    cairo_pattern_set_filter(pattern, CAIRO_FILTER_BILINEAR);
    cairo_save(cr);
    cairo_set_source(cr, pattern);
    cairo_new_path(cr);
    cairo_rectangle(cr, rect.origin.x, rect.origin.y, rect.size.width, rect.size.height);
    if (context.alpha() >= 1) {
        cairo_fill(cr);
    } else {
        cairo_clip(cr);
        cairo_paint_with_alpha(cr, context.alpha());
    }
    cairo_restore(cr);
    cairo_pattern_destroy(pattern);
}

}  // namespace

void UIView::renderInContext(CGContext& context) {
    const CALayerState shown = layer_->presentationLayer();
    if (shown.hidden || shown.opacity <= 0) return;
    context.saveGState();
    renderShown(context, shown);
    context.restoreGState();
}

void UIView::renderAsSubview(CGContext& context) {
    const CALayerState shown = layer_->presentationLayer();
    if (shown.hidden || shown.opacity <= 0) return;
    context.saveGState();
    context.concatCTM(placement(shown));
    renderShown(context, shown);
    context.restoreGState();
}

// Inside a state the caller saved and restores: one saved state per view is enough.
void UIView::renderShown(CGContext& context, const CALayerState& shown) {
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
}

void UIView::renderOwnContent(CGContext& context, const CALayerState& shown) {
    const double scale = context.scale();
    if (!backing_ || layer_->needsDisplay() || backing_->size != layer_->bounds().size ||
        backing_->scale != scale) {
        redrawBacking(scale);
    }
    if (!backing_->picture) return;
    composite(context, *backing_->picture, UIViewContentModeRect(contentMode_, backing_->size, shown.bounds));
}

void UIView::redrawBacking(double scale) {
    const CGRect bounds = layer_->bounds();
    const bool mayDrawNothing = !backing_ || !backing_->picture;
    backing_ = std::make_unique<Backing>();
    backing_->size = bounds.size;
    backing_->scale = scale;
    // Cleared first: a view that asks to be drawn again while it draws is drawn again next frame.
    layer_->clearNeedsDisplay();
    const int width = static_cast<int>(std::ceil(bounds.size.width * scale));
    const int height = static_cast<int>(std::ceil(bounds.size.height * scale));
    if (width <= 0 || height <= 0) return;
    cairo_surface_t* surface = nullptr;
    if (mayDrawNothing) {
        // Most views draw nothing of their own. One that drew nothing last time (or has never drawn)
        // draws into a recording, which costs no pixels; only if it inks something is the recording
        // played into a picture. drawRect runs once either way: some views build subviews in it.
        const cairo_rectangle_t extents{0, 0, static_cast<double>(width), static_cast<double>(height)};
        cairo_surface_t* recording = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, &extents);
        reachedBaseDrawRect_ = false;
        drawInto(recording, scale, bounds, [&] { drawRect(bounds); });
        double x, y, inkWidth = 0, inkHeight = 0;
        cairo_recording_surface_ink_extents(recording, &x, &y, &inkWidth, &inkHeight);
        const bool drewNothing = reachedBaseDrawRect_ && (inkWidth <= 0 || inkHeight <= 0);
        if (!drewNothing) {
            surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
            cairo_t* replay = cairo_create(surface);
            cairo_set_source_surface(replay, recording, 0, 0);
            cairo_paint(replay);
            cairo_destroy(replay);
        }
        cairo_surface_destroy(recording);
        if (!surface) return;
    } else {
        surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
        drawInto(surface, scale, bounds, [&] { drawRect(bounds); });
    }
    backing_->picture = UIImage::imageWithSurface(surface, scale);
}
