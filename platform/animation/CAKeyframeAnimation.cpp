/*
 * Finds the step of a value list or path that the eased progress falls in, and writes the value
 * reached within that step into the layer state. A path is turned into cubic segments when it is
 * set, so applying it evaluates just one of them. Validation must pass before the animation is
 * applied, because the step lookup indexes the key times without checking their count.
 */
#include "platform/animation/CAKeyframeAnimation.h"

#include <algorithm>

#include "platform/foundation/NamedException.h"

std::shared_ptr<CAKeyframeAnimation> CAKeyframeAnimation::animationWithKeyPath(std::string keyPath) {
    auto animation = std::make_shared<CAKeyframeAnimation>();
    animation->setKeyPath(std::move(keyPath));
    return animation;
}

std::shared_ptr<CAAnimation> CAKeyframeAnimation::copy() const {
    return std::make_shared<CAKeyframeAnimation>(*this);
}

namespace {

CGPoint pointOnCurve(CGPoint p0, CGPoint p1, CGPoint p2, CGPoint p3, double s) {
    const double u = 1 - s;
    const double a = u * u * u, b = 3 * u * u * s, c = 3 * u * s * s, d = s * s * s;
    return {a * p0.x + b * p1.x + c * p2.x + d * p3.x, a * p0.y + b * p1.y + c * p2.y + d * p3.y};
}

CGPoint along(CGPoint from, CGPoint to, double fraction) {
    return {from.x + (to.x - from.x) * fraction, from.y + (to.y - from.y) * fraction};
}

}  // namespace

void CAKeyframeAnimation::setPath(std::optional<CGPath> path) {
    path_ = std::move(path);
    segments_.clear();
    if (!path_) return;
    CGPoint current, figureStart;
    auto addLine = [&](CGPoint to) {
        // Controls at one third and two thirds make the cubic run evenly along the line: from 0 to
        // 9 they are 3 and 6, and s = 0.5 gives 1.125 + 2.25 + 1.125 = 4.5.
        segments_.push_back({current, along(current, to, 1.0 / 3), along(current, to, 2.0 / 3), to});
        current = to;
    };
    for (const auto& element : path_->elements()) {
        switch (element.type) {
            case CGPathElementType::moveToPoint:
                // A move adds no step, so the position jumps to the next figure when the step
                // before it ends.
                current = figureStart = element.points[0];
                break;
            case CGPathElementType::addLineToPoint:
                addLine(element.points[0]);
                break;
            case CGPathElementType::addCurveToPoint:
                segments_.push_back({current, element.points[0], element.points[1], element.points[2]});
                current = element.points[2];
                break;
            case CGPathElementType::closeSubpath:
                addLine(figureStart);
                break;
        }
    }
}

void CAKeyframeAnimation::validate() const {
    if (path_) {
        if (parsedKeyPath() && *parsedKeyPath() != CAKeyPath::position) {
            throw NamedException("NSInvalidArgumentException", "only a position can follow a path");
        }
        if (!keyTimes_.empty() && keyTimes_.size() != segments_.size() + 1) {
            throw NamedException("NSInvalidArgumentException",
                                 "a path animation needs one key time per point");
        }
        return;
    }
    for (const auto& value : values_) checkFits(value);
    if (!keyTimes_.empty() && keyTimes_.size() != values_.size()) {
        throw NamedException("NSInvalidArgumentException",
                             "a keyframe animation needs one key time per value");
    }
}

size_t CAKeyframeAnimation::stepCount() const {
    if (path_) return segments_.size();
    return values_.empty() ? 0 : values_.size() - 1;
}

// Even spacing divides by the step count, so callers must rule out zero steps first; with 4 steps,
// index 2 is at 0.5.
double CAKeyframeAnimation::keyTime(size_t index) const {
    if (!keyTimes_.empty()) return keyTimes_[index];
    return static_cast<double>(index) / static_cast<double>(stepCount());
}

CAValue CAKeyframeAnimation::valueInStep(size_t step, double fraction) const {
    if (step < timingFunctions_.size()) fraction = timingFunctions_[step].solve(fraction);
    if (path_) {
        const Segment& segment = segments_[step];
        return pointOnCurve(segment.start, segment.control1, segment.control2, segment.end, fraction);
    }
    return CAValueInterpolate(values_[step], values_[step + 1], fraction);
}

void CAKeyframeAnimation::applyTo(CALayerState& state, double time) const {
    const auto& keyPath = parsedKeyPath();
    if (!keyPath || (values_.empty() && segments_.empty())) return;
    const std::optional<double> progress = progressAt(time);
    if (!progress) return;
    // A single value has nothing to move to and is simply held; a path with no segments shows
    // nothing.
    if (stepCount() == 0) {
        if (!path_) CAKeyPathSetValue(state, *keyPath, values_.front());
        return;
    }
    // The search stops at the last step, which keeps step + 1 a valid index. With key times 0, 0.2
    // and 1, progress 0.6 lands in step 1, and (0.6 - 0.2) / 0.8 gives a fraction of 0.5.
    size_t step = 0;
    while (step + 1 < stepCount() && *progress >= keyTime(step + 1)) ++step;
    const double start = keyTime(step), length = keyTime(step + 1) - start;
    // Key times 0, 1, 1 leave the last step no length; a fraction of 1 avoids dividing by zero and
    // shows the final value.
    const double fraction = length > 0 ? std::clamp((*progress - start) / length, 0.0, 1.0) : 1.0;
    CAKeyPathSetValue(state, *keyPath, valueInStep(step, fraction));
}
