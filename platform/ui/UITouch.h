#pragma once
// One finger on the screen: where it is and was (in window coordinates), its phase, and the view it
// began in, which keeps it until it ends.
#include <memory>

#include "platform/graphics/Geometry.h"

class UIView;
class UIWindow;

enum class UITouchPhase { began, moved, stationary, ended, cancelled };

class UITouch {
public:
    // A finger that has just come down at a point of the window.
    UITouch(const std::shared_ptr<UIWindow>& window, CGPoint locationInWindow, int tapCount,
            double timestamp);

    // In the view's own coordinates; nullptr gives window coordinates.
    CGPoint locationInView(const UIView* view) const;
    CGPoint previousLocationInView(const UIView* view) const;
    UITouchPhase phase() const { return phase_; }
    int tapCount() const { return tapCount_; }
    double timestamp() const { return timestamp_; }
    std::shared_ptr<UIView> view() const { return view_; }
    std::shared_ptr<UIWindow> window() const { return window_.lock(); }

    // For whoever delivers touches: the window, the desktop shell, tests.
    void moveTo(CGPoint locationInWindow, UITouchPhase phase, double timestamp);
    void setView(std::shared_ptr<UIView> view) { view_ = std::move(view); }

private:
    CGPoint inView(CGPoint locationInWindow, const UIView* view) const;

    std::weak_ptr<UIWindow> window_;
    std::shared_ptr<UIView> view_;
    CGPoint location_;
    CGPoint previousLocation_;
    UITouchPhase phase_ = UITouchPhase::began;
    int tapCount_;
    double timestamp_;
};
