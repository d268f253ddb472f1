// View animation blocks: the changes made between begin and commit become layer animations, and the
// block reports its end once all of them have stopped.
#include <memory>
#include <set>
#include <vector>

#include "platform/animation/CABasicAnimation.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/UIView.h"

namespace {

// Maps a block's curve to the timing function name that commit() passes to CAMediaTimingFunction.
// The return after the switch covers a value outside the four enumerators with the default curve.
const char* curveName(UIViewAnimationCurve curve) {
    switch (curve) {
        case UIViewAnimationCurve::easeInOut:
            return kCAMediaTimingFunctionEaseInEaseOut;
        case UIViewAnimationCurve::easeIn:
            return kCAMediaTimingFunctionEaseIn;
        case UIViewAnimationCurve::easeOut:
            return kCAMediaTimingFunctionEaseOut;
        case UIViewAnimationCurve::linear:
            return kCAMediaTimingFunctionLinear;
    }
    return kCAMediaTimingFunctionEaseInEaseOut;
}

// Collects key path changes while the block is open, then turns them into animations in commit()
// and counts their stops until end() reports. It must be owned by a shared_ptr, because it hands
// itself out through shared_from_this().
class AnimationBlock : public CAAnimationDelegate, public std::enable_shared_from_this<AnimationBlock> {
public:
    struct Settings {
        double duration = 0.2;
        double delay = 0;
        UIViewAnimationCurve curve = UIViewAnimationCurve::easeInOut;
        bool beginsFromCurrentState = false;
    };
    // Holds only the starting value; the end value is read from the layer at commit. The layer is
    // held weakly, so a view that dies while the block is open is simply skipped there.
    struct Change {
        std::weak_ptr<CALayer> layer;
        std::string keyPath;
        CAValue from;
    };

    AnimationBlock(std::string name, void* context, Settings settings)
        : name_(std::move(name)), context_(context), settings_(settings) {}

    Settings& settings() { return settings_; }
    const Settings& settings() const { return settings_; }
    void setWillStart(TargetAction<const std::string&, void*> call) { willStart_ = std::move(call); }
    void setDidStop(TargetAction<const std::string&, bool, void*> call) { didStop_ = std::move(call); }

    // Only the first change of a key path counts where the animation starts from.
    void record(const std::shared_ptr<CALayer>& layer, const char* keyPath, const CAValue& from) {
        // A key path that goes 1, 0.5, 0 within one block gives one entry with from = 1, so the
        // animation runs from 1 to 0. This also keeps the keys used in start() unique for each
        // layer.
        for (const auto& change : changes_) {
            if (change.layer.lock() == layer && change.keyPath == keyPath) return;
        }
        changes_.push_back({layer, keyPath, from});
    }

    void commit();
    void animationDidStop(const std::shared_ptr<CAAnimation>&, bool finished) override;

private:
    void start(
        const std::vector<std::pair<std::shared_ptr<CALayer>, std::shared_ptr<CABasicAnimation>>>& made);
    void end();

    std::string name_;
    void* context_;
    Settings settings_;
    TargetAction<const std::string&, void*> willStart_;
    TargetAction<const std::string&, bool, void*> didStop_;
    std::vector<Change> changes_;
    size_t running_ = 0;
    bool allFinished_ = true;
};

struct Blocks {
    // Blocks begun and not yet committed, innermost last.
    std::vector<std::shared_ptr<AnimationBlock>> open;
    // Committed blocks whose animations still run; they are their animations' delegates, which hold
    // them only weakly.
    std::set<std::shared_ptr<AnimationBlock>> running;
};

Blocks& blocks() {
    static Blocks all;
    return all;
}

// Returns a borrowed pointer, good only while that block stays open, or null outside begin and
// commit. The null makes the setters below and animateChange() do nothing there.
AnimationBlock* innermost() {
    return blocks().open.empty() ? nullptr : blocks().open.back().get();
}

void AnimationBlock::commit() {
    std::vector<std::pair<std::shared_ptr<CALayer>, std::shared_ptr<CABasicAnimation>>> made;
    for (const auto& change : changes_) {
        auto layer = change.layer.lock();
        if (!layer) continue;
        auto animation = CABasicAnimation::animationWithKeyPath(change.keyPath);
        animation->setFromValue(change.from);
        // The model already holds the outcome of all changes in the block, so its value now is
        // where the animation ends.
        animation->setToValue(layer->valueForKeyPath(change.keyPath));
        animation->setDuration(settings_.duration);
        animation->setTimingFunction(CAMediaTimingFunction::functionWithName(curveName(settings_.curve)));
        if (settings_.delay > 0) {
            // While it waits, the view still shows where it comes from.
            animation->setBeginTime(CACurrentMediaTime() + settings_.delay);
            animation->setFillMode(CAFillMode::backwards);
        }
        animation->setDelegate(shared_from_this());
        made.emplace_back(layer, animation);
    }
    // The animations hold their delegate weakly and commitAnimations() drops its own reference on
    // return, so this entry keeps the block alive until end().
    blocks().running.insert(shared_from_this());
    start(made);
}

void AnimationBlock::start(
    const std::vector<std::pair<std::shared_ptr<CALayer>, std::shared_ptr<CABasicAnimation>>>& made) {
    // Set before the first animation is added, so that a stop counts down from the full number and
    // cannot end the block early.
    running_ = made.size();
    for (const auto& [layer, animation] : made) layer->addAnimation(animation, animation->keyPath());
    auto self = shared_from_this();
    RunLoop::main().scheduleTimer(settings_.delay, false, [self](Timer&) {
        self->willStart_(self->name_, self->context_);
        // A block that changed nothing still reports, as soon as it would have started.
        if (self->running_ == 0) self->end();
    });
}

void AnimationBlock::animationDidStop(const std::shared_ptr<CAAnimation>&, bool finished) {
    // One interrupted animation is enough: stops with true, false, true leave this false, and the
    // block reports false.
    allFinished_ = allFinished_ && finished;
    // The check against zero keeps the unsigned counter from wrapping round on a stop that comes
    // when nothing is counted.
    if (running_ > 0 && --running_ == 0) end();
}

void AnimationBlock::end() {
    // Erasing the entry may drop the last other reference, and the members are still needed for
    // the call after it. The entry goes first, so the callback finds this block no longer listed
    // as running.
    auto self = shared_from_this();
    blocks().running.erase(self);
    didStop_(name_, allFinished_, context_);
}

}  // namespace

void UIView::discardAnimationBlocksForTests() {
    // Drops the blocks without calling end() on them.
    blocks().open.clear();
    blocks().running.clear();
}

void UIView::beginAnimations(const std::string& animationId, void* context) {
    AnimationBlock::Settings settings;
    // The settings are copied, so later changes to either block leave the other alone. Inside a
    // block of 0.5 s the inner one starts at 0.5 s, not the default 0.2 s. The start and stop
    // callbacks are not inherited.
    if (AnimationBlock* outer = innermost()) settings = outer->settings();
    blocks().open.push_back(std::make_shared<AnimationBlock>(animationId, context, settings));
}

void UIView::commitAnimations() {
    if (blocks().open.empty()) return;
    auto block = blocks().open.back();
    // Popped before it commits, so anything begun or changed from here on belongs to the
    // surrounding block. An inner block starts its animations at its own commit and does not wait
    // for the outer one.
    blocks().open.pop_back();
    block->commit();
}

void UIView::setAnimationDuration(double duration) {
    if (auto* block = innermost()) block->settings().duration = duration;
}

void UIView::setAnimationDelay(double delay) {
    if (auto* block = innermost()) block->settings().delay = delay;
}

void UIView::setAnimationCurve(UIViewAnimationCurve curve) {
    if (auto* block = innermost()) block->settings().curve = curve;
}

void UIView::setAnimationBeginsFromCurrentState(bool fromCurrentState) {
    if (auto* block = innermost()) block->settings().beginsFromCurrentState = fromCurrentState;
}

void UIView::setAnimationWillStartSelector(TargetAction<const std::string&, void*> willStart) {
    if (auto* block = innermost()) block->setWillStart(std::move(willStart));
}

void UIView::setAnimationDidStopSelector(TargetAction<const std::string&, bool, void*> didStop) {
    if (auto* block = innermost()) block->setDidStop(std::move(didStop));
}

// Has to be asked before the model changes, since valueForKeyPath() answers the current model
// value. If a fade towards 0 currently shows 0.4, a block that begins from the current state gets
// 0.4, and another block gets 0.
CAValue UIView::valueAnimationStartsFrom(const char* keyPath) const {
    const AnimationBlock* block = innermost();
    if (block && block->settings().beginsFromCurrentState) {
        return layer_->presentationValue(keyPath);
    }
    return layer_->valueForKeyPath(keyPath);
}

void UIView::animateChange(const char* keyPath, const CAValue& before) {
    // Without an open block nothing is recorded, and the change stays a plain change of the model.
    if (auto* block = innermost()) block->record(layer_, keyPath, before);
}
