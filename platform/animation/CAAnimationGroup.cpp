/*
 * Plays several child animations off one parent's eased progress, each child writing to the same
 * state in list order, so later ones build on earlier ones.
 */
#include "platform/animation/CAAnimationGroup.h"

std::shared_ptr<CAAnimationGroup> CAAnimationGroup::animation() {
    return std::make_shared<CAAnimationGroup>();
}

std::shared_ptr<CAAnimation> CAAnimationGroup::copy() const {
    auto group = std::make_shared<CAAnimationGroup>(*this);
    for (auto& child : group->animations_) {
        if (child) child = child->copy();
    }
    return group;
}

void CAAnimationGroup::validate() const {
    for (const auto& child : animations_) {
        if (child) child->validate();
    }
}

void CAAnimationGroup::applyTo(CALayerState& state, double time) const {
    const std::optional<double> progress = progressAt(time);
    if (!progress) return;
    // With a duration of 2 and progress 0.25 this is 0.5, so a child that begins at 0.2 is applied
    // at 0.3.
    const double groupTime = *progress * effectiveDuration();
    for (const auto& child : animations_) {
        if (child) child->applyTo(state, groupTime - child->beginTime());
    }
}
