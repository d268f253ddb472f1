/*
 * Turns a moment of an animation into its progress, and checks a property animation's values
 * against its parsed key path.
 */
#include "platform/animation/CAAnimation.h"

#include "platform/foundation/NamedException.h"
#include "platform/foundation/RunLoop.h"

double CACurrentMediaTime() {
    return RunLoop::main().now();
}

std::optional<double> CAAnimation::progressAt(double time) const {
    const double duration = effectiveDuration();
    double linear;
    if (time < 0) {
        if (fillMode_ != CAFillMode::backwards && fillMode_ != CAFillMode::both) return std::nullopt;
        linear = 0;
    } else if (time >= duration) {
        if (fillMode_ != CAFillMode::forwards && fillMode_ != CAFillMode::both) return std::nullopt;
        linear = 1;
    } else {
        // The divisor is above zero here: with a duration of 0, time 0 already counts as the end.
        linear = time / duration;
    }
    return timingFunction_ ? timingFunction_->solve(linear) : linear;
}

void CAPropertyAnimation::setKeyPath(std::string keyPath) {
    // Parsed first, because the next line moves the text away.
    parsed_ = CAKeyPathNamed(keyPath);
    keyPath_ = std::move(keyPath);
}

void CAPropertyAnimation::checkFits(const CAValue& value) const {
    // A path that did not parse puts no limit on the value.
    if (parsed_ && !CAValueFitsKeyPath(value, *parsed_)) {
        throw NamedException("NSInvalidArgumentException",
                             "a value of the wrong kind for \"" + keyPath_ + "\"");
    }
}
