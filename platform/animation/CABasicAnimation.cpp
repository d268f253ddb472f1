/*
 * Moves one property between two ends, worked out on each call from whichever of the from, to and
 * by values are set. An unknown key path, or a time with no progress, leaves the state untouched.
 * The result goes back into the same state, where an animation applied later reads it as the
 * current value.
 */
#include "platform/animation/CABasicAnimation.h"

std::shared_ptr<CABasicAnimation> CABasicAnimation::animationWithKeyPath(std::string keyPath) {
    auto animation = std::make_shared<CABasicAnimation>();
    animation->setKeyPath(std::move(keyPath));
    return animation;
}

std::shared_ptr<CAAnimation> CABasicAnimation::copy() const {
    return std::make_shared<CABasicAnimation>(*this);
}

void CABasicAnimation::validate() const {
    for (const auto* value : {&fromValue_, &toValue_, &byValue_}) {
        if (*value) checkFits(**value);
    }
}

void CABasicAnimation::applyTo(CALayerState& state, double time) const {
    const auto& keyPath = parsedKeyPath();
    if (!keyPath) return;
    const std::optional<double> progress = progressAt(time);
    if (!progress) return;
    // The platform's rules for which of the three values set the two ends; whatever is missing is the
    // property's value underneath this animation.
    const CAValue current = CAKeyPathValue(state, *keyPath);
    CAValue from = current, to = current;
    // Pairs are tested before single values, because a test for from alone would also match from
    // with by. When all three are set, by is ignored.
    if (fromValue_ && toValue_) {
        from = *fromValue_, to = *toValue_;
    } else if (fromValue_ && byValue_) {
        from = *fromValue_, to = CAValueAdd(*fromValue_, *byValue_);
    } else if (byValue_ && toValue_) {
        // To 10 with by 4 runs from 6 to 10.
        from = CAValueSubtract(*toValue_, *byValue_), to = *toValue_;
    } else if (fromValue_) {
        from = *fromValue_;
    } else if (toValue_) {
        to = *toValue_;
    } else if (byValue_) {
        to = CAValueAdd(current, *byValue_);
    }
    CAKeyPathSetValue(state, *keyPath, CAValueInterpolate(from, to, *progress));
}
