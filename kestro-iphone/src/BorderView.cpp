/*
 * Strokes a closed rectangle along the view's own bounds in partly transparent black, and fills
 * nothing inside it.
 */
#include "BorderView.h"

#include "platform/graphics/CGContext.h"

namespace {

const UIColor kBorderColor = UIColor::colorWithWhite(0, 0.7);
constexpr double kBorderWidth = 2;

}  // namespace

BorderView::BorderView(const CGRect& frame) : UIView(frame) {
    // Drawn again at each new size, so the frame follows the picture it goes around.
    setContentMode(UIViewContentMode::redraw);
    // What lies beneath has to show through wherever the line is not drawn.
    setOpaque(false);
}

void BorderView::drawRect(const CGRect&) {
    CGContext* context = UIGraphicsGetCurrentContext();
    if (!context) return;
    const CGSize size = bounds().size;
    context->setStrokeColor(kBorderColor);
    context->setLineWidth(kBorderWidth);
    context->beginPath();
    // The path runs on the edge itself, so 1 of the line's 2 points falls inside the bounds.
    context->moveToPoint(0, 0);
    context->addLineToPoint(size.width, 0);
    context->addLineToPoint(size.width, size.height);
    context->addLineToPoint(0, size.height);
    context->addLineToPoint(0, 0);
    context->strokePath();
}
