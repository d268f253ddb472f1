#pragma once
// A table that hands a touch straight to a scroll view nested in it (the scrolling tab strip in a tabbed
// list's header), so that the strip scrolls sideways instead of the table taking the touch. Touches
// elsewhere reach the rows as in any table.
#include "platform/ui/UITableView.h"

class TableViewWithInnerScrollView : public UITableView {
public:
    using UITableView::UITableView;

    std::string className() const override { return "TableViewWithInnerScrollView"; }

    std::shared_ptr<UIView> hitTest(CGPoint point, UIEvent* event) override;
};
