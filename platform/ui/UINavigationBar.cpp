/*
 * Keeps the content of a navigation bar and draws it. showItem and setBarStyle only store state
 * and ask for a new layout and a redraw; layoutSubviews then throws away the views it made last
 * time and builds fresh buttons and a title from that state, while drawRect paints the background
 * behind them. Each button carries a closure that it runs when a tap ends inside it, so it knows
 * nothing of the bar or of the item it stands for.
 */
#include "platform/ui/UINavigationBar.h"

#include "platform/graphics/CGContext.h"
#include "platform/graphics/UIFont.h"
#include "platform/graphics/UIStringDrawing.h"
#include "platform/ui/UIBarDrawing.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITouch.h"

namespace {

constexpr double kButtonHeight = 30;
constexpr double kMargin = 5;

struct BarColours {
    UIColor top, bottom, button;
};
BarColours coloursOf(UIBarStyle style) {
    if (style == UIBarStyle::black)
        return {UIColor::colorWithWhite(0.35, 1), UIColor::colorWithWhite(0.02, 1),
                UIColor::colorWithWhite(0.2, 1)};
    return {UIColor::colorWithRGB(176, 188, 205), UIColor::colorWithRGB(109, 132, 162),
            UIColor::colorWithRGB(88, 112, 148)};
}

// A system item's fixed word takes precedence over any title the item carries.
std::string titleOf(const UIBarButtonItem& item) {
    if (auto system = item.systemItem()) return *system == UIBarButtonSystemItem::done ? "Done" : "Cancel";
    return item.title();
}

}  // namespace

UINavigationButton::UINavigationButton(const CGRect& frame, std::string title, UIColor tint, bool pointedLeft,
                                       std::function<void()> tapped)
    : UIView(frame),
      title_(std::move(title)),
      tint_(tint),
      pointedLeft_(pointedLeft),
      tapped_(std::move(tapped)) {
    // Lets the bar's gradient show wherever the drawn shape leaves the button's rectangle
    // uncovered.
    setOpaque(false);
}

void UINavigationButton::drawRect(const CGRect&) {
    drawBarButton(*UIGraphicsGetCurrentContext(), bounds(), tint_, title_, pointedLeft_, pressed_);
}

void UINavigationButton::touchesEnded(const UITouchSet& touches, UIEvent*) {
    // The pressed look is cleared before the action runs and whether or not the touch ended
    // inside, so a finger that slid off leaves the button up without firing it.
    press(false);
    if (!touches.empty() && pointInside(touches.front()->locationInView(this), nullptr) && tapped_) tapped_();
}

void UINavigationButton::press(bool pressed) {
    pressed_ = pressed;
    setNeedsDisplay();
}

UINavigationBar::UINavigationBar(const CGRect& frame) : UIView(frame) {}

// A redraw alone would recolour only the gradient: a button keeps the tint it was built with, so
// the layout pass must rebuild it.
void UINavigationBar::setBarStyle(UIBarStyle style) {
    barStyle_ = style;
    setNeedsLayout();
    setNeedsDisplay();
}

// A null item empties the bar at the next layout. A backTitle of nullopt means there is no way
// back, whereas an empty string still gets a back button, with no text.
void UINavigationBar::showItem(std::shared_ptr<UINavigationItem> item, const std::string& title,
                               std::optional<std::string> backTitle) {
    item_ = std::move(item);
    title_ = title;
    backTitle_ = std::move(backTitle);
    setNeedsLayout();
    setNeedsDisplay();
}

void UINavigationBar::clearItemViews() {
    for (const auto& view : itemViews_) view->removeFromSuperview();
    itemViews_.clear();
}

// A custom view keeps its own size and is only moved into place; otherwise a button is made. Its
// width is the item's own if positive, else the title's plus 20, but at least 40, or 50 for the
// back button: a title 24 wide gives 44, which a back button raises to 50.
void UINavigationBar::placeButton(const std::shared_ptr<UIBarButtonItem>& item, bool onLeft, bool isBack) {
    std::shared_ptr<UIView> view = item ? item->customView() : nullptr;
    if (!view) {
        const std::string title = item ? titleOf(*item) : backTitle_.value_or("Back");
        const double width = std::max(item && item->width() > 0
                                          ? item->width()
                                          : sizeWithFont(title, UIFont::boldSystemFontOfSize(12)).width + 20,
                                      isBack ? 50.0 : 40.0);
        // The back button copies back_ as it is now, so a new back action reaches the bar only at
        // the next layout. Other buttons hold their item weakly and do nothing once it is gone.
        std::function<void()> tapped = isBack ? back_ : [weak = std::weak_ptr(item)] {
            if (auto held = weak.lock()) held->sendAction();
        };
        UIColor tint = coloursOf(barStyle_).button;
        if (item && item->style() == UIBarButtonItemStyle::done) tint = UIColor::colorWithRGB(36, 98, 212);
        view = std::make_shared<UINavigationButton>(CGRectMake(0, 0, width, kButtonHeight), title, tint,
                                                    isBack, std::move(tapped));
    }
    CGRect frame = view->frame();
    // In a bar 320 by 44, a right button 60 wide lands at x 255, and the 30-point height gives y
    // 7.
    frame.origin.x = onLeft ? kMargin : bounds().size.width - kMargin - frame.size.width;
    frame.origin.y = (bounds().size.height - frame.size.height) / 2;
    view->setFrame(frame);
    addSubview(view);
    itemViews_.push_back(view);
}

void UINavigationBar::layoutSubviews() {
    clearItemViews();
    if (!item_) return;
    // An item's own left button takes the place of the back button, even when there is a screen to
    // go back to.
    if (item_->leftBarButtonItem())
        placeButton(item_->leftBarButtonItem(), true, false);
    else if (backTitle_ && !item_->hidesBackButton())
        placeButton(nullptr, true, true);
    if (item_->rightBarButtonItem()) placeButton(item_->rightBarButtonItem(), false, false);

    std::shared_ptr<UIView> titleView = item_->titleView();
    if (!titleView) {
        // Keeps 80 points free on each side for the buttons: in a 320-point bar the label spans x
        // 80 to 240.
        auto label = std::make_shared<UILabel>(CGRectMake(0, 0, bounds().size.width - 160, 44));
        label->setText(title_);
        label->setFont(UIFont::boldSystemFontOfSize(20));
        label->setTextColor(UIColor::whiteColor());
        label->setShadowColor(UIColor::colorWithWhite(0, 0.5));
        label->setShadowOffset(CGSizeMake(0, -1));
        label->setTextAlignment(UITextAlignmentCenter);
        label->setBackgroundColor(std::nullopt);
        label->setOpaque(false);
        titleView = label;
    }
    titleView->setCenter(CGPointMake(bounds().size.width / 2, bounds().size.height / 2));
    addSubview(titleView);
    itemViews_.push_back(titleView);
}

void UINavigationBar::drawRect(const CGRect&) {
    CGContext& context = *UIGraphicsGetCurrentContext();
    const BarColours colours = coloursOf(barStyle_);
    drawGloss(context, bounds(), colours.top, colours.bottom);
    // A dark line one point high closes the bar's lower edge, over the gradient.
    context.setFillColor(UIColor::colorWithWhite(0, 0.45));
    context.fillRect(CGRectMake(0, bounds().size.height - 1, bounds().size.width, 1));
}
