/*
 * Keeps one application-wide first responder in a weak slot that changes hands only when the
 * holder agrees, and passes unhandled touches along nextResponder until it is null.
 */
#include "platform/ui/UIResponder.h"

namespace {

// Held weakly: a responder that is destroyed while first simply reads as none, and the slot never
// keeps one alive.
std::weak_ptr<UIResponder>& firstResponderSlot() {
    static std::weak_ptr<UIResponder> slot;
    return slot;
}

}  // namespace

std::shared_ptr<UIResponder> UIResponder::currentFirstResponder() {
    return firstResponderSlot().lock();
}

void UIResponder::resetFirstResponderForTests() {
    firstResponderSlot().reset();
}

bool UIResponder::isFirstResponder() const {
    return currentFirstResponder().get() == this;
}

bool UIResponder::becomeFirstResponder() {
    if (isFirstResponder()) return true;
    if (!canBecomeFirstResponder()) return false;
    if (auto current = currentFirstResponder()) {
        // A holder that refuses keeps its place, and the newcomer gets false.
        if (!current->resignFirstResponder()) return false;
    }
    firstResponderSlot() = weak_from_this();
    return true;
}

bool UIResponder::resignFirstResponder() {
    if (!canResignFirstResponder()) return false;
    // An object that is not first also answers true, but must leave the real holder's slot alone.
    if (isFirstResponder()) firstResponderSlot().reset();
    return true;
}

void UIResponder::touchesBegan(const UITouchSet& touches, UIEvent* event) {
    if (auto next = nextResponder()) next->touchesBegan(touches, event);
}

void UIResponder::touchesMoved(const UITouchSet& touches, UIEvent* event) {
    if (auto next = nextResponder()) next->touchesMoved(touches, event);
}

void UIResponder::touchesEnded(const UITouchSet& touches, UIEvent* event) {
    if (auto next = nextResponder()) next->touchesEnded(touches, event);
}

void UIResponder::touchesCancelled(const UITouchSet& touches, UIEvent* event) {
    if (auto next = nextResponder()) next->touchesCancelled(touches, event);
}
