/*
 * Follows one finger on a control and sends the matching control events to the registered actions.
 * A touch starts tracking when it begins; moves and the end count only while tracking lasts, which
 * a lift, a cancel or a hand-over to a scroll view finishes. Each touch handler updates the flags
 * and the highlight before it sends events, so an action that asks the control sees the new state.
 */
#include "platform/ui/UIControl.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/UIScrollView.h"
#include "platform/ui/UITouch.h"

UIControl::UIControl(const CGRect& frame) : UIView(frame) {}

// An empty action or an empty set of events is dropped. Adding the same action twice makes two
// registrations, and both run.
void UIControl::addTarget(UIControlAction action, UIControlEvents events) {
    if (!action || events == 0) return;
    registrations_.push_back({std::move(action), events});
}

void UIControl::removeTarget(const void* target, UIControlEvents events) {
    for (auto& registration : registrations_) {
        // Clears just the named bits: a registration for touch down and touch up inside (0x41)
        // that loses touch up inside (0x40) stays with 0x01.
        if (target == nullptr || registration.action.target() == target) registration.events &= ~events;
    }
    std::erase_if(registrations_, [](const Registration& registration) { return registration.events == 0; });
}

UIControlEvents UIControl::allControlEvents() const {
    UIControlEvents events = 0;
    for (const auto& registration : registrations_) events |= registration.events;
    return events;
}

void UIControl::sendActionsForControlEvents(UIControlEvents events) {
    // A copy, and the control kept alive: an action may remove actions or the control itself.
    const auto keepAlive = shared_from_this();
    const std::vector<Registration> registrations = registrations_;
    for (const auto& registration : registrations) {
        // Any shared bit is enough, and an action runs once per call even when several of its
        // events are sent together.
        if (registration.events & events) registration.action(*this);
    }
}

void UIControl::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Cleared directly, not through setHighlighted, so that stateDidChange runs once for both
    // changes.
    if (!enabled) highlighted_ = false;
    stateDidChange();
}

void UIControl::setSelected(bool selected) {
    if (selected_ == selected) return;
    selected_ = selected;
    stateDidChange();
}

void UIControl::setHighlighted(bool highlighted) {
    if (highlighted_ == highlighted) return;
    highlighted_ = highlighted;
    stateDidChange();
}

UIControlState UIControl::state() const {
    UIControlState state = UIControlStateNormal;
    if (highlighted_) state |= UIControlStateHighlighted;
    if (!enabled_) state |= UIControlStateDisabled;
    if (selected_) state |= UIControlStateSelected;
    return state;
}

std::shared_ptr<UIView> UIControl::hitTest(CGPoint point, UIEvent* event) {
    if (!enabled_) return nullptr;
    return UIView::hitTest(point, event);
}

bool UIControl::isNearBounds(CGPoint point) const {
    // The negative inset enlarges the rectangle: bounds of 100 by 40 at the origin reach from -70
    // to 170 across and from -70 to 110 down.
    return CGRectInset(bounds(), -kTouchSlop, -kTouchSlop).contains(point);
}

void UIControl::touchesBegan(const UITouchSet& touches, UIEvent*) {
    if (touches.empty()) return;
    tracking_ = true;
    touchInside_ = true;
    touchStartInWindow_ = touches.front()->locationInView(nullptr);
    setHighlighted(true);
    UIControlEvents events = UIControlEventTouchDown;
    if (touches.front()->tapCount() > 1) events |= UIControlEventTouchDownRepeat;
    sendActionsForControlEvents(events);
}

void UIControl::touchesMoved(const UITouchSet& touches, UIEvent* event) {
    if (touches.empty() || !tracking_) return;
    // Comes first because a hand-over has already sent the cancel event; no drag event may follow
    // it.
    if (handOverToScrollView(touches.front(), event)) return;
    const bool inside = isNearBounds(touches.front()->locationInView(this));
    UIControlEvents events = inside ? UIControlEventTouchDragInside : UIControlEventTouchDragOutside;
    // Crossing the edge adds to the drag event: the first move outside sends drag outside and drag
    // exit in one call.
    if (inside != touchInside_) events |= inside ? UIControlEventTouchDragEnter : UIControlEventTouchDragExit;
    touchInside_ = inside;
    setHighlighted(inside);
    sendActionsForControlEvents(events);
}

void UIControl::touchesEnded(const UITouchSet& touches, UIEvent*) {
    if (touches.empty() || !tracking_) return;
    const bool inside = isNearBounds(touches.front()->locationInView(this));
    tracking_ = false;
    touchInside_ = false;
    setHighlighted(false);
    sendActionsForControlEvents(inside ? UIControlEventTouchUpInside : UIControlEventTouchUpOutside);
}

void UIControl::touchesCancelled(const UITouchSet&, UIEvent*) {
    // After a hand-over tracking is already off, so a later cancel sends no second cancel event.
    if (tracking_) stopTracking();
}

void UIControl::stopTracking() {
    tracking_ = false;
    touchInside_ = false;
    setHighlighted(false);
    sendActionsForControlEvents(UIControlEventTouchCancel);
}

bool UIControl::handOverToScrollView(const std::shared_ptr<UITouch>& touch, UIEvent* event) {
    const CGPoint now = touch->locationInView(nullptr);
    if (std::hypot(now.x - touchStartInWindow_.x, now.y - touchStartInWindow_.y) <
        UIScrollView::kDragThreshold) {
        return false;
    }
    // The nearest scroll view that can scroll gets the touch; those that cannot are passed over.
    for (auto around = superview(); around; around = around->superview()) {
        auto scroller = std::dynamic_pointer_cast<UIScrollView>(around);
        if (!scroller || !scroller->canScroll()) continue;
        const auto keepAlive = shared_from_this();
        stopTracking();
        scroller->takeOverTouch(touch, touchStartInWindow_, event);
        return true;
    }
    return false;
}
