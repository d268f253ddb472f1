#pragma once
// The black bar along the bottom of a tab bar controller: one slot per item with its picture (tinted
// blue-white when selected, grey otherwise) and title, and a red badge when the item has one. A touch
// on a slot asks the owner to select it.
#include <functional>
#include <memory>
#include <vector>

#include "platform/ui/UIBarItems.h"
#include "platform/ui/UIView.h"

class UITabBar : public UIView {
public:
    explicit UITabBar(const CGRect& frame = CGRectMake(0, 411, 320, 49));

    std::string className() const override { return "UITabBar"; }

    void setItems(std::vector<std::shared_ptr<UITabBarItem>> items);
    const std::vector<std::shared_ptr<UITabBarItem>>& items() const { return items_; }
    void setSelectedIndex(size_t index);
    size_t selectedIndex() const { return selected_; }
    // A touch that ended on a slot.
    void setTapAction(std::function<void(size_t)> tapped) { tapped_ = std::move(tapped); }
    // The slot of an item, in the bar's coordinates.
    CGRect slotRect(size_t index) const;

    void drawRect(const CGRect& rect) override;
    void touchesEnded(const UITouchSet& touches, UIEvent* event) override;

private:
    void drawItem(size_t index);

    std::vector<std::shared_ptr<UITabBarItem>> items_;
    size_t selected_ = 0;
    std::function<void(size_t)> tapped_;
};
