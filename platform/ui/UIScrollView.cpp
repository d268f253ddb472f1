/*
 * Scrolls by moving the origin of the view's own bounds. Offsets set by code, animation steps and
 * finger drags all end in moveContentTo, which asks for a new layout and tells the delegate. An
 * animated move runs on a repeating timer until its time is up, or until a touch or another offset
 * stops it. Drags are held within the reachable offsets; offsets set by code are not.
 */
#include "platform/ui/UIScrollView.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/UITouch.h"

namespace {

constexpr double kAnimationStep = 1.0 / 60;

// Quick at first and slow at the end: halfway through the time it gives 1 - 0.5 * 0.5 = 0.75 of
// the way, while 0 and 1 stay as they are.
double easeOut(double progress) {
    return 1 - (1 - progress) * (1 - progress);
}

CGPoint between(CGPoint from, CGPoint to, double fraction) {
    return CGPointMake(from.x + (to.x - from.x) * fraction, from.y + (to.y - from.y) * fraction);
}

}  // namespace

UIScrollView::UIScrollView(const CGRect& frame) : UIView(frame) {
    setClipsToBounds(true);
}

UIScrollView::~UIScrollView() {
    stopScrollAnimation();
}

void UIScrollView::setContentSize(CGSize size) {
    contentSize_ = size;
}

void UIScrollView::setContentOffset(CGPoint offset) {
    // A running animation would otherwise overwrite this offset at its next step.
    stopScrollAnimation();
    moveContentTo(offset);
}

void UIScrollView::setContentOffset(CGPoint offset, bool animated) {
    if (!animated) {
        setContentOffset(offset);
        return;
    }
    stopScrollAnimation();
    animationFrom_ = contentOffset();
    animationTo_ = offset;
    animationStart_ = RunLoop::main().now();
    // Weak, so the repeating timer does not keep the view alive.
    std::weak_ptr<UIView> weakSelf = sharedView();
    animationTimer_ = RunLoop::main().scheduleTimer(kAnimationStep, true, [weakSelf](Timer&) {
        if (auto self = weakSelf.lock()) static_cast<UIScrollView&>(*self).stepScrollAnimation();
    });
}

CGPoint UIScrollView::smallestContentOffset() const {
    return CGPointMake(-contentInset_.left, -contentInset_.top);
}

// Content 1000 high in a view 460 high, without insets, reaches 540; content 300 high would give
// -160 and is raised to 0. That also keeps the largest no less than the smallest, which std::clamp
// requires.
CGPoint UIScrollView::largestContentOffset() const {
    const CGPoint smallest = smallestContentOffset();
    const CGSize shown = bounds().size;
    return CGPointMake(std::max(smallest.x, contentSize_.width + contentInset_.right - shown.width),
                       std::max(smallest.y, contentSize_.height + contentInset_.bottom - shown.height));
}

CGPoint UIScrollView::clampedOffset(CGPoint offset) const {
    const CGPoint smallest = smallestContentOffset();
    const CGPoint largest = largestContentOffset();
    return CGPointMake(std::clamp(offset.x, smallest.x, largest.x),
                       std::clamp(offset.y, smallest.y, largest.y));
}

void UIScrollView::moveContentTo(CGPoint offset) {
    CGRect shown = bounds();
    if (shown.origin == offset) return;
    shown.origin = offset;
    setBounds(shown);
    // As on the phone, every move lays the scroll view out again: that is where tables tile their rows.
    setNeedsLayout();
    if (auto watcher = delegate()) watcher->scrollViewDidScroll(*this);
}

void UIScrollView::stopScrollAnimation() {
    if (!animationTimer_) return;
    animationTimer_->invalidate();
    animationTimer_.reset();
}

// Goes by elapsed time rather than by counting steps, so a late step catches up. Progress is cut
// at 1, where the offset is exactly the target.
void UIScrollView::stepScrollAnimation() {
    const double progress =
        std::min(1.0, (RunLoop::main().now() - animationStart_) / kScrollAnimationDuration);
    moveContentTo(between(animationFrom_, animationTo_, easeOut(progress)));
    if (progress < 1) return;
    // Stopped before the delegate hears, so an animation it starts in answer is not cancelled
    // here.
    stopScrollAnimation();
    if (auto watcher = delegate()) watcher->scrollViewDidEndScrollingAnimation(*this);
}

bool UIScrollView::canScroll() const {
    return scrollEnabled_ && largestContentOffset() != smallestContentOffset();
}

// The distance moved since startInWindow counts at once, so a touch already past the threshold
// starts dragging in this call.
void UIScrollView::takeOverTouch(const std::shared_ptr<UITouch>& touch, CGPoint startInWindow,
                                 UIEvent* event) {
    touch->setView(sharedView());
    stopScrollAnimation();
    tracking_ = true;
    dragging_ = false;
    touchStart_ = startInWindow;
    offsetAtTouchStart_ = contentOffset();
    touchesMoved({touch}, event);
}

void UIScrollView::touchesBegan(const UITouchSet& touches, UIEvent*) {
    if (touches.empty()) return;
    stopScrollAnimation();
    tracking_ = true;
    dragging_ = false;
    // Window coordinates: the view's own move with the content being dragged.
    touchStart_ = touches.front()->locationInView(nullptr);
    offsetAtTouchStart_ = contentOffset();
}

void UIScrollView::touchesMoved(const UITouchSet& touches, UIEvent*) {
    if (touches.empty() || !tracking_ || !scrollEnabled_) return;
    const CGPoint now = touches.front()->locationInView(nullptr);
    const double dx = now.x - touchStart_.x;
    const double dy = now.y - touchStart_.y;
    if (!dragging_) {
        if (std::hypot(dx, dy) < kDragThreshold) return;
        dragging_ = true;
        if (auto watcher = delegate()) watcher->scrollViewWillBeginDragging(*this);
    }
    // Counted from the start of the touch, not from the last move: from offset 100, a finger 30
    // points further up gives 130.
    moveContentTo(clampedOffset(CGPointMake(offsetAtTouchStart_.x - dx, offsetAtTouchStart_.y - dy)));
}

void UIScrollView::touchesEnded(const UITouchSet&, UIEvent*) {
    endTouch();
}

void UIScrollView::touchesCancelled(const UITouchSet&, UIEvent*) {
    endTouch();
}

void UIScrollView::endTouch() {
    tracking_ = false;
    // A touch that never became a drag ends without a word to the delegate.
    if (!dragging_) return;
    dragging_ = false;
    if (auto watcher = delegate()) watcher->scrollViewDidEndDragging(*this, false);
}
