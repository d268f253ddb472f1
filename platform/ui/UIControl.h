#pragma once
// A view that turns touches into actions: each target-action pair is registered for a set of events
// (touch down, touch up inside or outside, value changed, the editing events) and is sent, in the order
// the pairs were added, when one of them happens. A control is normal, highlighted (a finger is on it),
// disabled or selected; subclasses redraw when the state changes.
#include <cstdint>
#include <vector>

#include "platform/foundation/TargetAction.h"
#include "platform/ui/UIView.h"

using UIControlEvents = uint32_t;
enum : UIControlEvents {
    UIControlEventTouchDown = 1u << 0,
    UIControlEventTouchDownRepeat = 1u << 1,
    UIControlEventTouchDragInside = 1u << 2,
    UIControlEventTouchDragOutside = 1u << 3,
    UIControlEventTouchDragEnter = 1u << 4,
    UIControlEventTouchDragExit = 1u << 5,
    UIControlEventTouchUpInside = 1u << 6,
    UIControlEventTouchUpOutside = 1u << 7,
    UIControlEventTouchCancel = 1u << 8,
    UIControlEventValueChanged = 1u << 12,
    UIControlEventEditingDidBegin = 1u << 16,
    UIControlEventEditingChanged = 1u << 17,
    UIControlEventEditingDidEnd = 1u << 18,
    UIControlEventEditingDidEndOnExit = 1u << 19,
    UIControlEventAllTouchEvents = 0x00000FFFu,
    UIControlEventAllEditingEvents = 0x000F0000u,
    UIControlEventAllEvents = 0xFFFFFFFFu,
};

// A state is a combination of these flags; normal is none of them.
using UIControlState = uint32_t;
enum : UIControlState {
    UIControlStateNormal = 0,
    UIControlStateHighlighted = 1u << 0,
    UIControlStateDisabled = 1u << 1,
    UIControlStateSelected = 1u << 2,
};

class UIControl;
// The sender is the control.
using UIControlAction = TargetAction<UIControl&>;

class UIControl : public UIView {
public:
    // How far outside its bounds a finger may wander and still count as inside, as on the phone.
    static constexpr double kTouchSlop = 70;

    explicit UIControl(const CGRect& frame = CGRectZero);

    std::string className() const override { return "UIControl"; }

    void addTarget(UIControlAction action, UIControlEvents events);
    // Withdraws the target's actions for those events; a null target withdraws every target's.
    void removeTarget(const void* target, UIControlEvents events);
    template <class T>
    void removeTarget(const T* target, UIControlEvents events) {
        removeTarget(target ? identityOf(target) : nullptr, events);
    }
    // The events some action is registered for.
    UIControlEvents allControlEvents() const;
    void sendActionsForControlEvents(UIControlEvents events);

    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isSelected() const { return selected_; }
    void setSelected(bool selected);
    bool isHighlighted() const { return highlighted_; }
    void setHighlighted(bool highlighted);
    UIControlState state() const;
    bool isTracking() const { return tracking_; }
    bool isTouchInside() const { return touchInside_; }

    // A disabled control takes no touches: they go on to what lies behind it.
    std::shared_ptr<UIView> hitTest(CGPoint point, UIEvent* event) override;
    void touchesBegan(const UITouchSet& touches, UIEvent* event) override;
    void touchesMoved(const UITouchSet& touches, UIEvent* event) override;
    void touchesEnded(const UITouchSet& touches, UIEvent* event) override;
    void touchesCancelled(const UITouchSet& touches, UIEvent* event) override;

protected:
    // After any change of enabled, selected or highlighted; the base asks for a redraw.
    virtual void stateDidChange() { setNeedsDisplay(); }

private:
    struct Registration {
        UIControlAction action;
        UIControlEvents events;
    };
    bool isNearBounds(CGPoint point) const;
    // A finger that drags across a control inside a scroll view moves the content instead: the control
    // lets go of the touch and the scroll view takes it over.
    bool handOverToScrollView(const std::shared_ptr<UITouch>& touch, UIEvent* event);
    void stopTracking();

    std::vector<Registration> registrations_;
    bool enabled_ = true;
    bool selected_ = false;
    bool highlighted_ = false;
    bool tracking_ = false;
    bool touchInside_ = false;
    CGPoint touchStartInWindow_;
};
