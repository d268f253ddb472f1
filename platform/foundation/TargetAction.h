#pragma once
// A call on a target object that carries the target's identity, so that waits and callbacks can be
// withdrawn by target, and that either holds its target or does not. A call that does not hold its
// target does nothing once the target has gone: no caller can forget that check.
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

enum class Holding { Held, NotHeld };

// The identity of an object: the address of the whole object, whichever base the pointer is typed as,
// so that a screen seen through one of its protocols is the same target as the screen itself.
template <class T>
const void* identityOf(const T* object) {
    if constexpr (std::is_polymorphic_v<T>) {
        return dynamic_cast<const void*>(object);
    } else {
        return static_cast<const void*>(object);
    }
}

template <class... Args>
class TargetAction {
public:
    TargetAction() = default;

    // A call of `method` on `target`.
    template <class T, class Method>
    static TargetAction make(const std::shared_ptr<T>& target, Method method, Holding holding = Holding::NotHeld) {
        std::weak_ptr<T> weak = target;
        TargetAction action(target, holding, [weak, method](Args... args) {
            if (auto strong = weak.lock()) std::invoke(method, *strong, std::forward<Args>(args)...);
        });
        action.identity_ = identityOf(target.get());
        return action;
    }

    // A call of any function on behalf of `target` (the function is not called once the target is gone).
    template <class T>
    static TargetAction forTarget(const std::shared_ptr<T>& target, std::function<void(Args...)> call,
                                  Holding holding = Holding::NotHeld) {
        TargetAction action(target, holding, std::move(call));
        action.identity_ = identityOf(target.get());
        return action;
    }

    // A call with no target of its own: never withdrawn by target, always made.
    static TargetAction unbound(std::function<void(Args...)> call) {
        TargetAction action;
        action.call_ = std::move(call);
        action.unbound_ = true;
        return action;
    }

    explicit operator bool() const { return static_cast<bool>(call_); }
    template <class T>
    bool isTarget(const T* object) const {
        return object != nullptr && identityOf(object) == identity_;
    }
    const void* target() const { return identity_; }
    bool targetAlive() const { return unbound_ || !weak_.expired(); }

    // The same call, holding or letting go of its target.
    TargetAction held() const {
        TargetAction copy = *this;
        copy.strong_ = weak_.lock();
        return copy;
    }
    TargetAction notHeld() const {
        TargetAction copy = *this;
        copy.strong_.reset();
        return copy;
    }

    void operator()(Args... args) const {
        if (!call_) return;
        if (!unbound_ && weak_.expired()) return;
        call_(std::forward<Args>(args)...);
    }

private:
    TargetAction(std::shared_ptr<const void> target, Holding holding, std::function<void(Args...)> call)
        : weak_(target), call_(std::move(call)) {
        if (holding == Holding::Held) strong_ = std::move(target);
    }

    const void* identity_ = nullptr;
    std::weak_ptr<const void> weak_;
    std::shared_ptr<const void> strong_;
    std::function<void(Args...)> call_;
    bool unbound_ = false;
};
