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

void CAKeyframeAnimation::validate() const {
    for (const auto& value : values_) checkFits(value);
    if (!keyTimes_.empty() && keyTimes_.size() != values_.size()) {
        throw NamedException("NSInvalidArgumentException",
                             "a keyframe animation needs one key time per value");
    }
}

size_t CAKeyframeAnimation::stepCount() const {
    return values_.empty() ? 0 : values_.size() - 1;
}

double CAKeyframeAnimation::keyTime(size_t index) const {
    if (!keyTimes_.empty()) return keyTimes_[index];
    return static_cast<double>(index) / static_cast<double>(stepCount());
}

CAValue CAKeyframeAnimation::valueInStep(size_t step, double fraction) const {
    if (step < timingFunctions_.size()) fraction = timingFunctions_[step].solve(fraction);
    return CAValueInterpolate(values_[step], values_[step + 1], fraction);
}

void CAKeyframeAnimation::applyTo(CALayerState& state, double time) const {
    const auto& keyPath = parsedKeyPath();
    if (!keyPath || values_.empty()) return;
    const std::optional<double> progress = progressAt(time);
    if (!progress) return;
    if (stepCount() == 0) {
        CAKeyPathSetValue(state, *keyPath, values_.front());
        return;
    }
    size_t step = 0;
    while (step + 1 < stepCount() && *progress >= keyTime(step + 1)) ++step;
    const double start = keyTime(step), length = keyTime(step + 1) - start;
    const double fraction = length > 0 ? std::clamp((*progress - start) / length, 0.0, 1.0) : 1.0;
    CAKeyPathSetValue(state, *keyPath, valueInStep(step, fraction));
}
