#pragma once
// The touches of one moment, as the window delivers them.
#include <memory>

#include "platform/ui/UIResponder.h"

class UIView;

class UIEvent {
public:
    explicit UIEvent(UITouchSet touches, double timestamp)
        : touches_(std::move(touches)), timestamp_(timestamp) {}

    const UITouchSet& allTouches() const { return touches_; }
    UITouchSet touchesForView(const UIView* view) const;
    double timestamp() const { return timestamp_; }

private:
    UITouchSet touches_;
    double timestamp_;
};
