/*
 * Draws a horizontal bar as a rounded track with a glossy fill whose width follows the progress.
 * The setters store a value and ask for a redraw, and drawRect reads both values when the view is
 * next drawn.
 */
#include "platform/ui/ColoredProgressView.h"

#include <algorithm>
#include <cmath>

#include "platform/graphics/CGContext.h"

namespace {

const UIColor kTrackColor = UIColor::colorWithWhite(0.2, 0.9);
const UIColor kTrackBorder = UIColor::colorWithWhite(0.05, 1);

UIColor lighter(const UIColor& colour, double amount) {
    // Moves each channel that share of the way to 1: 0.2 with an amount of 0.35 becomes 0.48.
    return UIColor::colorWithRed(colour.red + (1 - colour.red) * amount,
                                 colour.green + (1 - colour.green) * amount,
                                 colour.blue + (1 - colour.blue) * amount, colour.alpha);
}

}  // namespace

ColoredProgressView::ColoredProgressView(const CGRect& frame) : UIView(frame) {
    setOpaque(false);
}

void ColoredProgressView::setProgress(double progress) {
    // NaN is caught first because clamp's comparisons are all false for it and would let it
    // through; it would then never equal progress_ below and would ask for a redraw on each call.
    const double held = std::isnan(progress) ? 0 : std::clamp(progress, 0.0, 1.0);
    if (held == progress_) return;
    progress_ = held;
    setNeedsDisplay();
}

void ColoredProgressView::setProgress(double progress, bool) {
    setProgress(progress);
}

void ColoredProgressView::setTintColor(const UIColor& color) {
    tintColor_ = color;
    setNeedsDisplay();
}

void ColoredProgressView::drawRect(const CGRect&) {
    CGContext* context = UIGraphicsGetCurrentContext();
    if (!context) return;
    // Half a point in, the 1-point border lies wholly inside the bounds, its outer edge just
    // meeting them.
    const CGRect track = CGRectInset(bounds(), 0.5, 0.5);
    const double radius = track.height() / 2;
    CGPath outline;
    outline.addRoundedRect(track, radius);
    context->setFillColor(kTrackColor);
    context->setStrokeColor(kTrackBorder);
    context->setLineWidth(1);
    context->addPath(outline);
    context->drawPath(kCGPathFillStroke);
    if (progress_ <= 0) return;

    const CGRect filled =
        CGRectInset(CGRectMake(track.minX(), track.minY(), track.width() * progress_, track.height()), 1, 1);
    CGPath bar;
    // With a track 10 high and radius 5, a fill 7.9 wide takes radius 3.95 rather than 4, so its
    // left and right corners do not overlap.
    bar.addRoundedRect(filled, std::min(radius - 1, filled.width() / 2));
    context->saveGState();
    context->addPath(bar);
    context->clip();
    // Glossy: a lighter upper half over the tint.
    context->setFillColor(tintColor_);
    context->fillRect(filled);
    context->setFillColor(lighter(tintColor_, 0.35));
    context->fillRect(CGRectMake(filled.minX(), filled.minY(), filled.width(), filled.height() / 2));
    context->restoreGState();
}
