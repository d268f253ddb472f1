#include "platform/ui/UIControl.h"

#include <algorithm>

#include "platform/ui/UITouch.h"

UIControl::UIControl(const CGRect& frame) : UIView(frame) {}

void UIControl::addTarget(UIControlAction action, UIControlEvents events) {
    if (!action || events == 0) return;
    registrations_.push_back({std::move(action), events});
}

void UIControl::removeTarget(const void* target, UIControlEvents events) {
    for (auto& registration : registrations_) {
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
        if (registration.events & events) registration.action(*this);
    }
}

void UIControl::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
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
    return CGRectInset(bounds(), -kTouchSlop, -kTouchSlop).contains(point);
}

void UIControl::touchesBegan(const UITouchSet& touches, UIEvent*) {
    if (touches.empty()) return;
    tracking_ = true;
    touchInside_ = true;
    setHighlighted(true);
    UIControlEvents events = UIControlEventTouchDown;
    if (touches.front()->tapCount() > 1) events |= UIControlEventTouchDownRepeat;
    sendActionsForControlEvents(events);
}

void UIControl::touchesMoved(const UITouchSet& touches, UIEvent*) {
    if (touches.empty() || !tracking_) return;
    const bool inside = isNearBounds(touches.front()->locationInView(this));
    UIControlEvents events = inside ? UIControlEventTouchDragInside : UIControlEventTouchDragOutside;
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
    if (!tracking_) return;
    tracking_ = false;
    touchInside_ = false;
    setHighlighted(false);
    sendActionsForControlEvents(UIControlEventTouchCancel);
}
