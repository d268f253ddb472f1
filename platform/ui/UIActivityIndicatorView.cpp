/*
 * Draws a wheel of fading spokes whose position is worked out from the run loop's clock rather
 * than counted. The timer only asks for redraws, so a late or missed tick makes the wheel jump but
 * never run slow. The timer's presence is also the animating state, which start, stop and hiding
 * all depend on.
 */
#include "platform/ui/UIActivityIndicatorView.h"

#include <cmath>
#include <numbers>

#include "platform/graphics/CGContext.h"

namespace {

constexpr int kSpokes = 12;
// One turn a second, a spoke at a time.
constexpr double kStep = 1.0 / kSpokes;
constexpr double kFaintest = 0.25;

double sideOf(UIActivityIndicatorViewStyle style) {
    return style == UIActivityIndicatorViewStyle::whiteLarge ? 37 : 20;
}

UIColor colourOf(UIActivityIndicatorViewStyle style) {
    return style == UIActivityIndicatorViewStyle::gray ? UIColor::grayColor() : UIColor::whiteColor();
}

}  // namespace

UIActivityIndicatorView::UIActivityIndicatorView(UIActivityIndicatorViewStyle style)
    : UIView(CGRectMake(0, 0, sideOf(style), sideOf(style))), style_(style) {
    setUserInteractionEnabled(false);
    setHidden(true);
}

// The frame doesn't scale the wheel: drawRect() takes the size from the style and centres it in
// the bounds.
UIActivityIndicatorView::UIActivityIndicatorView(const CGRect& frame)
    : UIView(frame), style_(UIActivityIndicatorViewStyle::white) {
    setUserInteractionEnabled(false);
    setHidden(true);
}

UIActivityIndicatorView::~UIActivityIndicatorView() {
    if (timer_) timer_->invalidate();
}

void UIActivityIndicatorView::setActivityIndicatorViewStyle(UIActivityIndicatorViewStyle style) {
    style_ = style;
    setNeedsDisplay();
}

void UIActivityIndicatorView::startAnimating() {
    // A second start keeps the running timer, so one stop is enough to end it.
    if (timer_) return;
    setHidden(false);
    // The repeating timer holds the view only weakly, so it can't keep it alive.
    std::weak_ptr<UIView> weakSelf = sharedView();
    timer_ = RunLoop::main().scheduleTimer(kStep, true, [weakSelf](Timer&) {
        if (auto self = weakSelf.lock()) self->setNeedsDisplay();
    });
    setNeedsDisplay();
}

// The timer is dropped before the redraw, so a wheel that stays visible comes to rest with spoke 0
// leading.
void UIActivityIndicatorView::stopAnimating() {
    if (timer_) timer_->invalidate();
    timer_.reset();
    if (hidesWhenStopped_) setHidden(true);
    setNeedsDisplay();
}

void UIActivityIndicatorView::setHidesWhenStopped(bool hides) {
    hidesWhenStopped_ = hides;
    // Takes effect at once on a stopped wheel: passing false makes it visible.
    if (!isAnimating()) setHidden(hides);
}

int UIActivityIndicatorView::leadingSpoke() const {
    if (!isAnimating()) return 0;
    // The clock's seconds are too many for an int of steps; the remainder of a turn is all that shows.
    const double steps = std::floor(RunLoop::main().now() / kStep + 1e-6);
    // At 2.25 seconds the clock has made 27 steps, and 27 mod 12 gives spoke 3. The small amount
    // added above keeps a quotient that rounding left just under a whole step from falling back
    // one.
    return static_cast<int>(std::fmod(steps, kSpokes));
}

void UIActivityIndicatorView::drawRect(const CGRect&) {
    CGContext* context = UIGraphicsGetCurrentContext();
    if (!context) return;
    const CGRect shown = bounds();
    const double side = sideOf(style_);
    const double outer = side / 2, inner = side * 0.27, thickness = side * 0.11;
    const int leading = leadingSpoke();
    const UIColor colour = colourOf(style_);
    for (int spoke = 0; spoke < kSpokes; ++spoke) {
        // Spokes fade behind the leading one, as a trail.
        const int behind = (leading - spoke + kSpokes) % kSpokes;
        // With spoke 3 leading, spoke 5 is (3 - 5 + 12) % 12 = 10 behind and gets 1 - 0.75 x 10 /
        // 11, about 0.32. The last in the trail, 11 behind, gets exactly kFaintest.
        const double strength = 1 - (1 - kFaintest) * behind / (kSpokes - 1);
        context->saveGState();
        context->translateCTM(shown.midX(), shown.midY());
        context->rotateCTM(2 * std::numbers::pi * spoke / kSpokes);
        CGPath bar;
        // The bar is built pointing up from the centre, and the rotation above carries it to its
        // place. For a side of 20 it runs from 10 to 5.4 points out.
        bar.addRoundedRect(CGRectMake(-thickness / 2, -outer, thickness, outer - inner), thickness / 2);
        context->setFillColor(colour.colorWithAlphaComponent(strength));
        context->addPath(bar);
        context->fillPath();
        context->restoreGState();
    }
}
