#pragma once
// The rule both inner-scroll views share: the first direct subview, back to front in the subview list,
// whose own hit test gives a scroll view hands the touch to that scroll view.
#include <memory>

#include "platform/ui/UIView.h"

std::shared_ptr<UIView> innerScrollViewAt(UIView& view, CGPoint point, UIEvent* event);
