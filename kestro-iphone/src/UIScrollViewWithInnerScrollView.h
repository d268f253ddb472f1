#pragma once
// A scroll view that hands a touch straight to a scroll view nested in it; any other touch inside it
// is its own, whatever lies under the finger.
#include "platform/ui/UIScrollView.h"

class UIScrollViewWithInnerScrollView : public UIScrollView {
public:
    // Made in code or by an interface file (class "UIScrollViewWithInnerScrollView").
    using UIScrollView::UIScrollView;

    std::string className() const override { return "UIScrollViewWithInnerScrollView"; }

    std::shared_ptr<UIView> hitTest(CGPoint point, UIEvent* event) override;
};
