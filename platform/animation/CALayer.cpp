/*
 * Keeps a layer's model values and its attached animations, and computes what is shown by applying
 * those animations to a copy of the model. Adding an animation stores a copy and sets two
 * main-loop timers, one for the start callback and one for the end. An animation stops through its
 * end timer or through removal, and its ended flag makes sure that just one of them lowers the
 * running count and tells the delegate. Both counters are shared by all layers.
 */
#include "platform/animation/CALayer.h"

#include <algorithm>
#include <atomic>

#include "platform/foundation/NamedException.h"
#include "platform/foundation/RunLoop.h"

namespace {

std::atomic<uint64_t> gChangeCount{0};
std::atomic<int> gRunningAnimations{0};

CAKeyPath keyPathOrThrow(std::string_view keyPath) {
    if (auto known = CAKeyPathNamed(keyPath)) return *known;
    throw NamedException("NSUnknownKeyException", "a layer has no key path \"" + std::string(keyPath) + "\"");
}

void tellStopped(const std::shared_ptr<CAAnimation>& animation, bool finished) {
    if (auto delegate = animation->delegate()) delegate->animationDidStop(animation, finished);
}

}  // namespace

std::shared_ptr<CALayer> CALayer::layer() {
    return std::make_shared<CALayer>();
}

CALayer::~CALayer() {
    // The stop callbacks are posted and hold the animation, not this layer, so they can run after
    // it is gone.
    for (auto& attached : animations_) stopWithoutFinishing(attached);
}

uint64_t CALayer::changeCount() {
    return gChangeCount.load();
}
int CALayer::runningAnimationCount() {
    return gRunningAnimations.load();
}

void CALayer::changed() {
    ++gChangeCount;
}

void CALayer::markChanged() {
    ++gChangeCount;
}

void CALayer::setNeedsDisplay() {
    needsDisplay_ = true;
    changed();
}

void CALayer::setPosition(CGPoint position) {
    // An equal value leaves the change count alone, so setting the same position again is not seen
    // as a change.
    if (model_.position == position) return;
    model_.position = position;
    changed();
}

void CALayer::setBounds(const CGRect& bounds) {
    if (model_.bounds == bounds) return;
    model_.bounds = bounds;
    changed();
}

void CALayer::setAnchorPoint(CGPoint anchorPoint) {
    if (model_.anchorPoint == anchorPoint) return;
    model_.anchorPoint = anchorPoint;
    changed();
}

void CALayer::setAffineTransform(const CGAffineTransform& transform) {
    if (model_.transform == transform) return;
    model_.transform = transform;
    changed();
}

void CALayer::setOpacity(double opacity) {
    if (model_.opacity == opacity) return;
    model_.opacity = opacity;
    changed();
}

void CALayer::setHidden(bool hidden) {
    if (model_.hidden == hidden) return;
    model_.hidden = hidden;
    changed();
}

CAValue CALayer::valueForKeyPath(std::string_view keyPath) const {
    return CAKeyPathValue(model_, keyPathOrThrow(keyPath));
}

void CALayer::setValueForKeyPath(std::string_view keyPath, const CAValue& value) {
    CAKeyPathSetValue(model_, keyPathOrThrow(keyPath), value);
    changed();
}

void CALayer::addAnimation(const std::shared_ptr<CAAnimation>& animation, const std::string& key) {
    if (!animation) return;
    // Validation comes before the old entry is removed, so a value that does not fit throws with
    // the layer unchanged.
    animation->validate();
    if (!key.empty()) removeAnimationForKey(key);
    Attached attached;
    attached.key = key;
    attached.animation = animation->copy();
    attached.begin = animation->beginTime() > 0 ? animation->beginTime() : CACurrentMediaTime();
    scheduleStartAndEnd(attached);
    animations_.push_back(std::move(attached));
    ++gRunningAnimations;
    changed();
}

void CALayer::scheduleStartAndEnd(Attached& attached) {
    auto& loop = RunLoop::main();
    // For begin 5, duration 0.25 and a clock at 4, the timers are set for 1 and 1.25 seconds; a
    // time already past becomes 0.
    const double untilStart = std::max(0.0, attached.begin - loop.now());
    const double untilEnd =
        std::max(0.0, attached.begin + attached.animation->effectiveDuration() - loop.now());
    // Weak references keep the timer callbacks from holding the layer or its animation alive.
    // weak_from_this is empty unless a shared_ptr owns the layer, and finish would then not run.
    std::weak_ptr<CALayer> weakSelf = weak_from_this();
    std::weak_ptr<CAAnimation> weakAnimation = attached.animation;
    attached.startTimer = loop.scheduleTimer(untilStart, false, [weakAnimation](Timer&) {
        auto animation = weakAnimation.lock();
        if (!animation) return;
        if (auto delegate = animation->delegate()) delegate->animationDidStart(animation);
    });
    attached.endTimer = loop.scheduleTimer(untilEnd, false, [weakSelf, weakAnimation](Timer&) {
        auto self = weakSelf.lock();
        auto animation = weakAnimation.lock();
        if (self && animation) self->finish(animation);
    });
}

void CALayer::finish(const std::shared_ptr<CAAnimation>& animation) {
    // Matched by the copy's identity, because keys may be empty or already reused by a newer
    // animation.
    auto entry = std::find_if(animations_.begin(), animations_.end(),
                              [&](const Attached& attached) { return attached.animation == animation; });
    if (entry == animations_.end() || entry->ended) return;
    entry->ended = true;
    --gRunningAnimations;
    // An entry kept on completion stays in the list with ended set, and its fill mode decides what
    // it still shows. The delegate is told last, when the iterator is no longer used, so it may
    // add or remove animations itself.
    if (animation->isRemovedOnCompletion()) animations_.erase(entry);
    changed();
    tellStopped(animation, true);
}

void CALayer::stopWithoutFinishing(Attached& attached) {
    if (attached.startTimer) attached.startTimer->invalidate();
    if (attached.endTimer) attached.endTimer->invalidate();
    // An animation kept after running to its end has already had its callback and left the running
    // count.
    if (attached.ended) return;
    attached.ended = true;
    --gRunningAnimations;
    // Told on the run loop's next pass, never from inside the call that removed it, so a delegate may
    // add and remove animations freely while it is told.
    RunLoop::main().post([animation = attached.animation] { tellStopped(animation, false); });
}

void CALayer::detach(std::vector<Attached>::iterator entry) {
    // Moved out first, since erasing destroys the entry and stopWithoutFinishing still needs its
    // timers and animation.
    Attached attached = std::move(*entry);
    animations_.erase(entry);
    stopWithoutFinishing(attached);
    changed();
}

std::shared_ptr<CAAnimation> CALayer::animationForKey(const std::string& key) const {
    if (key.empty()) return nullptr;
    for (const auto& attached : animations_) {
        if (attached.key == key) return attached.animation;
    }
    return nullptr;
}

std::vector<std::string> CALayer::animationKeys() const {
    std::vector<std::string> keys;
    for (const auto& attached : animations_) {
        if (!attached.key.empty()) keys.push_back(attached.key);
    }
    return keys;
}

void CALayer::removeAnimationForKey(const std::string& key) {
    if (key.empty()) return;
    auto entry = std::find_if(animations_.begin(), animations_.end(),
                              [&](const Attached& attached) { return attached.key == key; });
    if (entry != animations_.end()) detach(entry);
}

void CALayer::removeAllAnimations() {
    while (!animations_.empty()) detach(animations_.begin());
}

CALayerState CALayer::presentationLayer() const {
    CALayerState state = model_;
    if (animations_.empty()) return state;
    // One reading of the clock serves the whole pass, so animations with the same begin time stay
    // in step. Before an animation's begin the time passed on is negative.
    const double now = CACurrentMediaTime();
    for (const auto& attached : animations_) attached.animation->applyTo(state, now - attached.begin);
    return state;
}

CAValue CALayer::presentationValue(std::string_view keyPath) const {
    return CAKeyPathValue(presentationLayer(), keyPathOrThrow(keyPath));
}
