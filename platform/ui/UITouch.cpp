/*
 * Keeps a finger's current and previous points in window coordinates and converts them when asked,
 * so an answer reflects where the view is at that moment.
 */
#include "platform/ui/UITouch.h"

#include "platform/ui/UIWindow.h"

UITouch::UITouch(const std::shared_ptr<UIWindow>& window, CGPoint locationInWindow, int tapCount,
                 double timestamp)
    : window_(window),
      location_(locationInWindow),
      previousLocation_(locationInWindow),
      tapCount_(tapCount),
      timestamp_(timestamp) {}

CGPoint UITouch::inView(CGPoint locationInWindow, const UIView* view) const {
    if (!view) return locationInWindow;
    // If the window is gone this is null, which convertPointFromView takes as the top of the
    // view's own tree.
    auto window = window_.lock();
    return view->convertPointFromView(locationInWindow, window.get());
}

CGPoint UITouch::locationInView(const UIView* view) const {
    return inView(location_, view);
}

CGPoint UITouch::previousLocationInView(const UIView* view) const {
    return inView(previousLocation_, view);
}

void UITouch::moveTo(CGPoint locationInWindow, UITouchPhase phase, double timestamp) {
    // Saved before location_ is overwritten, or both points would be the same.
    previousLocation_ = location_;
    location_ = locationInWindow;
    phase_ = phase;
    timestamp_ = timestamp;
}
