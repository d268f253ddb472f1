/*
 * Picks out of an event the touches that belong to one view, keeping their order.
 */
#include "platform/ui/UIEvent.h"

#include "platform/ui/UITouch.h"

UITouchSet UIEvent::touchesForView(const UIView* view) const {
    UITouchSet touches;
    for (const auto& touch : touches_) {
        if (touch->view().get() == view) touches.push_back(touch);
    }
    return touches;
}
