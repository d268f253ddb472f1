#pragma once
// A view's layer: the model values the view sets, the animations running over them, and the
// presentation values that the screen shows, computed from both at the animation clock's time.
//
// Every added animation gets exactly one stop callback, on the main run loop: finished YES when it
// reaches its end (its end is a timer on the run loop's clock), NO when it is removed first or its
// layer goes away. By then it is already detached, unless it ran to its end and stays attached because
// it is not removed on completion.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/CAAnimation.h"
#include "platform/animation/CAValue.h"

class Timer;

class CALayer : public std::enable_shared_from_this<CALayer> {
public:
    static std::shared_ptr<CALayer> layer();
    CALayer() = default;
    ~CALayer();
    CALayer(const CALayer&) = delete;
    CALayer& operator=(const CALayer&) = delete;

    // Model values.
    CGPoint position() const { return model_.position; }
    void setPosition(CGPoint position);
    CGRect bounds() const { return model_.bounds; }
    void setBounds(const CGRect& bounds);
    CGPoint anchorPoint() const { return model_.anchorPoint; }
    void setAnchorPoint(CGPoint anchorPoint);
    CGAffineTransform affineTransform() const { return model_.transform; }
    void setAffineTransform(const CGAffineTransform& transform);
    double opacity() const { return model_.opacity; }
    void setOpacity(double opacity);
    bool isHidden() const { return model_.hidden; }
    void setHidden(bool hidden);
    const CALayerState& modelState() const { return model_; }

    // "position", "position.x", "transform.rotation" ...; throws NSUnknownKeyException for a key path a
    // layer does not have, NSInvalidArgumentException for a value of the wrong kind.
    CAValue valueForKeyPath(std::string_view keyPath) const;
    void setValueForKeyPath(std::string_view keyPath, const CAValue& value);

    // Stores a copy (see above) under the key, replacing (and stopping) one already there. An empty key
    // adds an animation that cannot be looked up.
    void addAnimation(const std::shared_ptr<CAAnimation>& animation, const std::string& key);
    // The stored copy; nullptr when nothing is attached under the key.
    std::shared_ptr<CAAnimation> animationForKey(const std::string& key) const;
    std::vector<std::string> animationKeys() const;
    void removeAnimationForKey(const std::string& key);
    void removeAllAnimations();

    // The values as shown now: the model with every attached animation laid over it, in the order they
    // were added.
    CALayerState presentationLayer() const;
    CAValue presentationValue(std::string_view keyPath) const;

    // The view's drawn picture is out of date; the window draws it again on its next frame.
    void setNeedsDisplay();
    bool needsDisplay() const { return needsDisplay_; }
    void clearNeedsDisplay() { needsDisplay_ = false; }
    // A change that shows on screen but lives outside the layer (a view's colour, its subviews' order).
    static void markChanged();

    // For the window: counts every change of any layer's model or animations, and the animations that
    // are still running anywhere, so that a frame is drawn only when something can look different.
    static uint64_t changeCount();
    static int runningAnimationCount();

private:
    struct Attached {
        std::string key;
        std::shared_ptr<CAAnimation> animation;
        double begin = 0;
        std::shared_ptr<Timer> startTimer;
        std::shared_ptr<Timer> endTimer;
        bool ended = false;
    };

    void changed();
    void scheduleStartAndEnd(Attached& attached);
    void finish(const std::shared_ptr<CAAnimation>& animation);
    // Detaches the entry and tells its delegate (finished NO) unless it has already been told.
    void detach(std::vector<Attached>::iterator entry);
    static void stopWithoutFinishing(Attached& attached);

    CALayerState model_;
    bool needsDisplay_ = true;
    std::vector<Attached> animations_;
};
