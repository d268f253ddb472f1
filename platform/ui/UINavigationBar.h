#pragma once
// The bar across the top of a navigation controller's screens: the top screen's title (or its title
// view) in the middle, its left and right buttons, and a back button that reads the previous screen's
// title. Glossy blue-grey by default, black in the black style. Views the owner adds to the bar stay
// where they are put; find them again by tag.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/UIBarItems.h"
#include "platform/ui/UIView.h"

// A button the bar draws for an item (or for the way back): a tap that ends inside sends its action.
class UINavigationButton : public UIView {
public:
    UINavigationButton(const CGRect& frame, std::string title, UIColor tint, bool pointedLeft,
                       std::function<void()> tapped);
    std::string className() const override { return "UINavigationButton"; }
    std::string visibleText() const override { return title_; }
    const std::string& title() const { return title_; }

    void drawRect(const CGRect& rect) override;
    void touchesBegan(const UITouchSet&, UIEvent*) override { press(true); }
    void touchesCancelled(const UITouchSet&, UIEvent*) override { press(false); }
    void touchesEnded(const UITouchSet& touches, UIEvent* event) override;

private:
    void press(bool pressed);

    std::string title_;
    UIColor tint_;
    bool pointedLeft_;
    bool pressed_ = false;
    std::function<void()> tapped_;
};

enum class UIBarStyle { defaultStyle = 0, black = 1 };

class UINavigationBar : public UIView {
public:
    explicit UINavigationBar(const CGRect& frame = CGRectMake(0, 0, 320, 44));

    std::string className() const override { return "UINavigationBar"; }

    UIBarStyle barStyle() const { return barStyle_; }
    void setBarStyle(UIBarStyle style);

    // What the bar shows: the top item with its title, and the way back (none at the root).
    void showItem(std::shared_ptr<UINavigationItem> item, const std::string& title,
                  std::optional<std::string> backTitle);
    const std::shared_ptr<UINavigationItem>& topItem() const { return item_; }
    // Where a tap on the back button goes.
    void setBackAction(std::function<void()> back) { back_ = std::move(back); }

    void layoutSubviews() override;
    void drawRect(const CGRect& rect) override;

private:
    void placeButton(const std::shared_ptr<UIBarButtonItem>& item, bool onLeft, bool isBack);
    void clearItemViews();

    UIBarStyle barStyle_ = UIBarStyle::defaultStyle;
    std::shared_ptr<UINavigationItem> item_;
    std::string title_;
    std::optional<std::string> backTitle_;
    std::function<void()> back_;
    // The views the bar made for the item; the owner's own subviews are not among them.
    std::vector<std::shared_ptr<UIView>> itemViews_;
};
