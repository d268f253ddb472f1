#include "InnerScrollViewHitTest.h"

#include "platform/ui/UIScrollView.h"

std::shared_ptr<UIView> innerScrollViewAt(UIView& view, CGPoint point, UIEvent* event) {
    // A copy: a subview's hit test may change the tree.
    const std::vector<std::shared_ptr<UIView>> subviews = view.subviews();
    for (const auto& subview : subviews) {
        auto hit = subview->hitTest(subview->convertPointFromView(point, &view), event);
        if (std::dynamic_pointer_cast<UIScrollView>(hit)) return hit;
    }
    return nullptr;
}
