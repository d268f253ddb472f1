#pragma once
// Animations that run together on one layer under one clock: each child's begin time counts from the
// group's start, and the group's own duration cuts off any child that would run longer.
#include <memory>
#include <vector>

#include "platform/animation/CAAnimation.h"

class CAAnimationGroup : public CAAnimation {
public:
    static std::shared_ptr<CAAnimationGroup> animation();

    // The children are copied too, so that a group added to a layer no longer changes with its model.
    std::shared_ptr<CAAnimation> copy() const override;
    void applyTo(CALayerState& state, double time) const override;
    void validate() const override;

    const std::vector<std::shared_ptr<CAAnimation>>& animations() const { return animations_; }
    void setAnimations(std::vector<std::shared_ptr<CAAnimation>> animations) {
        animations_ = std::move(animations);
    }

private:
    std::vector<std::shared_ptr<CAAnimation>> animations_;
};
