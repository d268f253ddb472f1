// The stack of current drawing contexts, and the image contexts that draw into new pictures.
#include <cairo.h>

#include <cmath>

#include "platform/graphics/CGContext.h"
#include "platform/graphics/UIImage.h"

namespace {

// ownedImageContext is set only for image contexts and also marks the entry as one; for pushed
// contexts the pointer is borrowed, so the caller must keep the context alive until it is popped.
struct StackEntry {
    CGContext* context;
    std::unique_ptr<CGContext> ownedImageContext;
};

// Each thread draws on its own, so each has its own stack.
std::vector<StackEntry>& contextStack() {
    thread_local std::vector<StackEntry> stack;
    return stack;
}

}  // namespace

CGContext* UIGraphicsGetCurrentContext() {
    auto& stack = contextStack();
    return stack.empty() ? nullptr : stack.back().context;
}

void UIGraphicsPushContext(CGContext* context) {
    // A null context adds no entry, so it must not be matched with a pop.
    if (context) contextStack().push_back({context, nullptr});
}

void UIGraphicsPopContext() {
    auto& stack = contextStack();
    // An image context on top stays; only UIGraphicsEndImageContext removes it.
    if (!stack.empty() && !stack.back().ownedImageContext) stack.pop_back();
}

void UIGraphicsBeginImageContext(CGSize size, double scale) {
    // Rounds up so that a partial pixel still fits: 10.2 points at scale 2 need 21 pixels.
    // Negative sizes become 0.
    const int width = std::max(0, int(std::ceil(size.width * scale)));
    const int height = std::max(0, int(std::ceil(size.height * scale)));
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    auto context = std::make_unique<CGContext>(surface, scale);
    // Drops only the creation reference; the context has to hold its own.
    cairo_surface_destroy(surface);
    CGContext* current = context.get();
    contextStack().push_back({current, std::move(context)});
}

std::shared_ptr<UIImage> UIGraphicsGetImageFromCurrentImageContext() {
    auto& stack = contextStack();
    // Only the top entry counts, so an ordinary context pushed over an image context gives
    // nullptr.
    if (stack.empty() || !stack.back().ownedImageContext) return nullptr;
    const CGContext& context = *stack.back().context;
    cairo_surface_t* drawn = context.cairoSurface();
    // Finishes pending drawing before the surface is read as a source.
    cairo_surface_flush(drawn);
    cairo_surface_t* copy = cairo_image_surface_create(
        CAIRO_FORMAT_ARGB32, cairo_image_surface_get_width(drawn), cairo_image_surface_get_height(drawn));
    cairo_t* cr = cairo_create(copy);
    cairo_set_source_surface(cr, drawn, 0, 0);
    // Replaces the pixels, opacity included, instead of blending.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_destroy(cr);
    return UIImage::imageWithSurface(copy, context.scale());
}

void UIGraphicsEndImageContext() {
    auto& stack = contextStack();
    // Popping destroys the owned context, so pointers to it obtained earlier become invalid.
    if (!stack.empty() && stack.back().ownedImageContext) stack.pop_back();
}

void UIRectFill(const CGRect& rect) {
    if (CGContext* context = UIGraphicsGetCurrentContext()) context->fillRect(rect);
}
