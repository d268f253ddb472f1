#pragma once
// An animation through a list of values of one key path, or of a position along a path. The values
// are spread over the duration by the key times (evenly by default), and each step between two values
// has its own timing curve.
#include <memory>
#include <string>
#include <vector>

#include "platform/animation/CAAnimation.h"
#include "platform/graphics/CGPath.h"

class CAKeyframeAnimation : public CAPropertyAnimation {
public:
    static std::shared_ptr<CAKeyframeAnimation> animationWithKeyPath(std::string keyPath);

    std::shared_ptr<CAAnimation> copy() const override;
    void applyTo(CALayerState& state, double time) const override;
    void validate() const override;

    const std::vector<CAValue>& values() const { return values_; }
    void setValues(std::vector<CAValue> values) { values_ = std::move(values); }
    // A position animation may follow a path in place of values: each line or curve of the path is one
    // step, the key times count its points, and the values are then not used.
    const std::optional<CGPath>& path() const { return path_; }
    void setPath(std::optional<CGPath> path);

    // Fractions of the duration, one per value, rising from 0 to 1; empty means evenly spaced.
    const std::vector<double>& keyTimes() const { return keyTimes_; }
    void setKeyTimes(std::vector<double> keyTimes) { keyTimes_ = std::move(keyTimes); }
    // One per step between two values; a step without one of its own runs linearly.
    const std::vector<CAMediaTimingFunction>& timingFunctions() const { return timingFunctions_; }
    void setTimingFunctions(std::vector<CAMediaTimingFunction> functions) {
        timingFunctions_ = std::move(functions);
    }

private:
    size_t stepCount() const;
    double keyTime(size_t index) const;
    CAValue valueInStep(size_t step, double fraction) const;

    struct Segment {
        CGPoint start, control1, control2, end;
    };

    std::vector<CAValue> values_;
    std::optional<CGPath> path_;
    // The path's lines and curves, as cubic curves (a line is one whose controls lie on it).
    std::vector<Segment> segments_;
    std::vector<double> keyTimes_;
    std::vector<CAMediaTimingFunction> timingFunctions_;
};
