#include "UIScrollViewWithInnerScrollView.h"

#include "InnerScrollViewHitTest.h"
#include "platform/ui/UIInterfaceLoader.h"

namespace {

const bool kRegistered = [] {
    UIInterfaceLoader::ViewClass viewClass;
    viewClass.make = [] { return std::make_shared<UIScrollViewWithInnerScrollView>(); };
    UIInterfaceLoader::shared().registerViewClass("UIScrollViewWithInnerScrollView", std::move(viewClass));
    return true;
}();

}  // namespace

std::shared_ptr<UIView> UIScrollViewWithInnerScrollView::hitTest(CGPoint point, UIEvent* event) {
    // Only touches the view would take at all: one outside it belongs to the views around it.
    if (!UIScrollView::hitTest(point, event)) return nullptr;
    if (auto inner = innerScrollViewAt(*this, point, event)) return inner;
    return sharedView();
}
