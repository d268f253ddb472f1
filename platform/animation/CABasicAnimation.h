#pragma once
// An animation between two values of one key path. A missing start means "from wherever the property is
// now", so a new animation picks the value up from the one it follows.
#include <memory>
#include <optional>
#include <string>

#include "platform/animation/CAAnimation.h"

class CABasicAnimation : public CAPropertyAnimation {
public:
    static std::shared_ptr<CABasicAnimation> animationWithKeyPath(std::string keyPath);

    std::shared_ptr<CAAnimation> copy() const override;
    void applyTo(CALayerState& state, double time) const override;
    void validate() const override;

    const std::optional<CAValue>& fromValue() const { return fromValue_; }
    void setFromValue(std::optional<CAValue> value) { fromValue_ = std::move(value); }
    const std::optional<CAValue>& toValue() const { return toValue_; }
    void setToValue(std::optional<CAValue> value) { toValue_ = std::move(value); }
    const std::optional<CAValue>& byValue() const { return byValue_; }
    void setByValue(std::optional<CAValue> value) { byValue_ = std::move(value); }

private:
    std::optional<CAValue> fromValue_;
    std::optional<CAValue> toValue_;
    std::optional<CAValue> byValue_;
};
