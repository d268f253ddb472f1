#include "TableViewWithInnerScrollView.h"

#include "InnerScrollViewHitTest.h"

std::shared_ptr<UIView> TableViewWithInnerScrollView::hitTest(CGPoint point, UIEvent* event) {
    // A touch the table would not take at all (outside it, or while it is hidden) is no touch for a
    // strip inside it either, even one scrolled out of sight.
    auto usual = UITableView::hitTest(point, event);
    if (!usual) return nullptr;
    if (auto inner = innerScrollViewAt(*this, point, event)) return inner;
    return usual;
}
