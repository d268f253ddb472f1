#pragma once
// What every layer animation shares: its timing (begin, duration, curve, fill) and its delegate.
// A layer keeps its own copy of an animation that is added to it, so an animation object can be set up
// once and added to many layers; the copy is the object that the stop callback receives.
#include <memory>
#include <optional>
#include <string>

#include "platform/animation/CAMediaTimingFunction.h"
#include "platform/animation/CAValue.h"

class CAAnimation;

// Both calls are optional: a delegate overrides the ones it cares about.
class CAAnimationDelegate {
public:
    virtual ~CAAnimationDelegate() = default;
    virtual void animationDidStart(const std::shared_ptr<CAAnimation>& animation) { (void)animation; }
    // Exactly once for every animation added to a layer: finished is YES when it ran to its end, NO when
    // it was removed (or its layer went away) first.
    virtual void animationDidStop(const std::shared_ptr<CAAnimation>& animation, bool finished) {
        (void)animation, (void)finished;
    }
};

// What an animation shows outside its active time: nothing (removed), its end (forwards), its start
// before it begins (backwards), or both.
enum class CAFillMode { removed, forwards, backwards, both };

// The current time of the animation clock, which is the main run loop's clock.
double CACurrentMediaTime();

class CAAnimation {
public:
    static constexpr double kDefaultDuration = 0.25;

    virtual ~CAAnimation() = default;
    virtual std::shared_ptr<CAAnimation> copy() const = 0;

    // 0 means the default of 0.25 s.
    double duration() const { return duration_; }
    void setDuration(double duration) { duration_ = duration; }
    double effectiveDuration() const { return duration_ > 0 ? duration_ : kDefaultDuration; }
    // On a layer: the clock time it starts at, 0 meaning "when added". In a group: seconds after the
    // group's own start.
    double beginTime() const { return beginTime_; }
    void setBeginTime(double beginTime) { beginTime_ = beginTime; }
    const std::optional<CAMediaTimingFunction>& timingFunction() const { return timingFunction_; }
    void setTimingFunction(std::optional<CAMediaTimingFunction> function) { timingFunction_ = function; }
    bool isRemovedOnCompletion() const { return removedOnCompletion_; }
    void setRemovedOnCompletion(bool removed) { removedOnCompletion_ = removed; }
    CAFillMode fillMode() const { return fillMode_; }
    void setFillMode(CAFillMode mode) { fillMode_ = mode; }
    // Not held: the delegate's owner keeps it.
    std::shared_ptr<CAAnimationDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<CAAnimationDelegate>& delegate) { delegate_ = delegate; }

    // Lays the animation's values over `state` at `time` seconds after its start; outside its active
    // time it changes nothing unless its fill mode says so.
    virtual void applyTo(CALayerState& state, double time) const = 0;
    // Throws NSInvalidArgumentException when a value does not fit what it animates.
    virtual void validate() const {}

protected:
    CAAnimation() = default;
    CAAnimation(const CAAnimation&) = default;
    // The eased progress, 0..1, at `time` after the start; nullopt when the animation shows nothing then.
    std::optional<double> progressAt(double time) const;

private:
    double duration_ = 0;
    double beginTime_ = 0;
    std::optional<CAMediaTimingFunction> timingFunction_;
    bool removedOnCompletion_ = true;
    CAFillMode fillMode_ = CAFillMode::removed;
    std::weak_ptr<CAAnimationDelegate> delegate_;
};

// An animation of one key path of a layer. A key path the layer does not know animates nothing.
class CAPropertyAnimation : public CAAnimation {
public:
    const std::string& keyPath() const { return keyPath_; }
    void setKeyPath(std::string keyPath);

protected:
    CAPropertyAnimation() = default;
    CAPropertyAnimation(const CAPropertyAnimation&) = default;
    const std::optional<CAKeyPath>& parsedKeyPath() const { return parsed_; }
    void checkFits(const CAValue& value) const;

private:
    std::string keyPath_;
    std::optional<CAKeyPath> parsed_;
};
