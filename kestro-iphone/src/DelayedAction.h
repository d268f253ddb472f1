#pragma once
// One party waiting for a result that is still on its way: the call to make when it arrives, the call
// to make when it cannot come (most waits have none), and the target both belong to. A wait does not
// keep its target alive; the target withdraws its waits before it goes away, and a wait whose target
// has gone anyway calls nobody.
#include <utility>

#include "platform/foundation/TargetAction.h"

template <class... Args>
class DelayedAction {
public:
    explicit DelayedAction(TargetAction<Args...> selector, TargetAction<> failedSelector = {})
        : selector_(std::move(selector).notHeld()), failedSelector_(std::move(failedSelector).notHeld()) {}

    const TargetAction<Args...>& selector() const { return selector_; }
    const TargetAction<>& failedSelector() const { return failedSelector_; }
    const void* target() const { return selector_.target(); }
    bool isTarget(const void* object) const { return object != nullptr && target() == object; }

    // Two waits are the same wait when they belong to the same target, whatever they call.
    bool operator==(const DelayedAction& other) const { return target() == other.target(); }

private:
    TargetAction<Args...> selector_;
    TargetAction<> failedSelector_;
};
