/*
 * Turns a list of titles into a row of buttons inside a scrolling area and keeps at most one of
 * them selected, which it marks by disabling that button. Titles only gather until a drawing finds
 * no buttons yet; that drawing makes one button per title, in the same order. A selection set
 * earlier is a bare number that the button making applies, while a later one asks the delegate,
 * swaps the disabled state and reports back. A tap is turned into an index and takes that same
 * path.
 */
#include "ScrollableTabBar.h"

#include "platform/graphics/UIStringDrawing.h"

namespace {

// Tabs sit this far apart, with a margin at both ends of the strip.
constexpr double kTabGap = 5;
constexpr double kStripMargin = 10;
// Room beside the title inside a tab, and the tab's place in the 40-point bar.
constexpr double kTitlePadding = 20;
constexpr double kTabTop = 5;
// With 5 points above it, a 30-point button leaves 5 below in the 40-point bar.
constexpr double kTabHeight = 30;
constexpr double kOverlayWidth = 30;
// Wide enough that no title is ever cut when it is measured.
constexpr double kMeasuringWidth = 4000;
constexpr double kTabFontSize = 12;
// The selected tab's picture stretches between its rounded ends.
constexpr int kButtonLeftCap = 14;

const UIColor kDefaultUnselectedColor = UIColor::colorWithRed(0.133333, 0.133333, 0.133333, 1);

}  // namespace

std::shared_ptr<ScrollableTabBar> ScrollableTabBar::create(const CGRect& frame) {
    // Built in two steps because `attachParts` calls `shared_from_this`, which works only once a
    // `shared_ptr` owns the bar, so not in the constructor. The constructor is protected, hence
    // plain `new` instead of `make_shared`.
    std::shared_ptr<ScrollableTabBar> bar(new ScrollableTabBar(frame));
    bar->attachParts();
    return bar;
}

ScrollableTabBar::ScrollableTabBar(const CGRect& frame)
    : UIView(frame),
      scrollView_(std::make_shared<UIScrollView>()),
      backgroundView_(std::make_shared<UIImageView>(UIImage::imageNamed("item_scroll_bg.png"))) {
    titles_.reserve(5);
    scrollView_->setBackgroundColor(UIColor::clearColor());
    scrollView_->setShowsHorizontalScrollIndicator(false);
    scrollView_->setShowsVerticalScrollIndicator(false);
    // The base class was given the caller's height; this brings it to `kHeight` and sizes both
    // parts, which exist by now.
    ScrollableTabBar::setFrame(frame);
}

ScrollableTabBar::~ScrollableTabBar() = default;

void ScrollableTabBar::attachParts() {
    scrollView_->setDelegate(std::static_pointer_cast<ScrollableTabBar>(shared_from_this()));
    // Added first so that it lies behind the tabs.
    addSubview(backgroundView_);
    addSubview(scrollView_);
}

void ScrollableTabBar::setFrame(const CGRect& frame) {
    UIView::setFrame(CGRectMake(frame.origin.x, frame.origin.y, frame.size.width, kHeight));
    // Read after the base call, so that the parts get the new width.
    const double width = bounds().size.width;
    scrollView_->setFrame(CGRectMake(0, 0, width, bounds().size.height));
    backgroundView_->setFrame(CGRectMake(0, 0, width, kHeight));
}

void ScrollableTabBar::setTabs(const std::vector<std::string>& titles) {
    titles_.insert(titles_.end(), titles.begin(), titles.end());
    setNeedsDisplay();
}

void ScrollableTabBar::addTab(const std::string& title) {
    titles_.push_back(title);
    setNeedsDisplay();
}

// Checked against the buttons, not the titles, so no index passes before the first drawing has
// made them.
bool ScrollableTabBar::isTabIndex(int32_t index) const {
    // Compared as unsigned, so a negative index names no tab either.
    return static_cast<uint32_t>(index) < buttons_.size();
}

void ScrollableTabBar::setSelectedIndex(int32_t index) {
    if (buttons_.empty()) {
        // Kept unchecked, as the titles may still be to come; a number that matches no title
        // leaves every new button enabled.
        selectedIndex_ = index;
        return;
    }
    if (!isTabIndex(index)) return;
    // One strong pointer for the whole change: the delegate that was asked is also the one told,
    // and it stays alive in between.
    const auto watcher = delegate();
    if (watcher) {
        const std::optional<bool> allowed = watcher->shouldSelectIndex(*this, index);
        if (allowed && !*allowed) return;
    }
    // The old tab is enabled before the new one is disabled. Choosing the current tab again thus
    // leaves it disabled; the other order would enable it. `kNoSelection` fails the check, so a
    // first selection has nothing to enable.
    if (isTabIndex(selectedIndex_)) buttons_[static_cast<size_t>(selectedIndex_)]->setEnabled(true);
    buttons_[static_cast<size_t>(index)]->setEnabled(false);
    selectedIndex_ = index;
    // Told last, so a delegate that reads `selectedIndex` here gets the new value.
    if (watcher) watcher->didSelectIndex(*this, index);
}

void ScrollableTabBar::tabButtonClicked(UIControl& sender) {
    // The cast holds because `makeTabButton` sets this action on buttons only; any other caller
    // must pass a `UIButton` too.
    const auto title = static_cast<UIButton&>(sender).titleForState(UIControlStateNormal);
    if (!title) return;
    for (size_t index = 0; index < titles_.size(); ++index) {
        if (titles_[index] == *title) {
            setSelectedIndex(static_cast<int32_t>(index));
            return;
        }
    }
}

void ScrollableTabBar::drawRect(const CGRect& rect) {
    UIView::drawRect(rect);
    // Must come before the overlays: it sets the content width from which the right overlay is
    // decided.
    layoutTabs();
    layoutOverlays();
}

void ScrollableTabBar::layoutSubviews() {
    layoutOverlays();
}

// With no titles the list stays empty, so the next drawing tries again. The colour defaults are
// filled in before the loop because `makeTabButton` dereferences all three.
void ScrollableTabBar::layoutTabs() {
    // The buttons are made once: a later drawing keeps them.
    if (!buttons_.empty()) return;
    if (!unselectedColor_) unselectedColor_ = kDefaultUnselectedColor;
    if (!shadowColor_) shadowColor_ = UIColor::whiteColor();
    if (!shadowColorSelected_) shadowColorSelected_ = UIColor::blackColor();
    const UIFont font = UIFont::boldSystemFontOfSize(kTabFontSize);
    const auto picture = UIImage::imageNamed("scroll_generic_button.png");
    const auto selectedPicture =
        picture ? picture->stretchableImageWithLeftCapWidth(kButtonLeftCap, 0) : nullptr;
    // `x` is the left edge of the next button. Titles measuring 30 and 45 points give buttons at
    // 10 (50 wide) and 65 (65 wide), leaving `x` at 135 and a content width of 145.
    double x = kStripMargin;
    for (size_t index = 0; index < titles_.size(); ++index) {
        auto button = makeTabButton(titles_[index], index, x, font, selectedPicture);
        x += button->frame().size.width + kTabGap;
        scrollView_->addSubview(button);
        buttons_.push_back(std::move(button));
    }
    // The content is as high as the area itself, so there is nothing to scroll vertically.
    scrollView_->setContentSize(CGSizeMake(x + kStripMargin, scrollView_->bounds().size.height));
}

std::shared_ptr<UIButton> ScrollableTabBar::makeTabButton(const std::string& title, size_t index, double x,
                                                          const UIFont& font,
                                                          const std::shared_ptr<UIImage>& selectedPicture) {
    auto button = UIButton::buttonWithType(UIButtonType::custom);
    button->titleLabel()->setFont(font);
    button->addTarget(UIControlAction::make(std::static_pointer_cast<ScrollableTabBar>(shared_from_this()),
                                            &ScrollableTabBar::tabButtonClicked),
                      UIControlEventTouchUpInside);
    // Compared as 64-bit signed values, so a negative noted index matches no button.
    if (static_cast<int64_t>(index) == selectedIndex_) button->setEnabled(false);
    const CGSize measured = sizeWithFont(
        title, font, CGSizeMake(kMeasuringWidth, scrollView_->bounds().size.height), UILineBreakModeClip);
    button->setFrame(CGRectMake(x, kTabTop, kTitlePadding + measured.width, kTabHeight));
    button->setTitleShadowOffset(CGSizeMake(0, -1));
    button->setTitle(title, UIControlStateNormal);
    button->setTitleColor(*unselectedColor_, UIControlStateNormal);
    button->setTitleShadowColor(*shadowColor_, UIControlStateNormal);
    // The selected tab is the disabled one.
    button->setTitleColor(UIColor::whiteColor(), UIControlStateDisabled);
    button->setBackgroundImage(selectedPicture, UIControlStateDisabled);
    button->setTitleShadowColor(*shadowColorSelected_, UIControlStateDisabled);
    // Made while the bar draws, after this frame's layout: laid out now so that it shows in this frame.
    button->layoutIfNeeded();
    return button;
}

void ScrollableTabBar::layoutOverlays() {
    // With 500 points of content in a 320-point area, the right overlay shows while the offset is
    // below 180 and the left one once it is above 0. At 60 both show; at 0 only the right one
    // does.
    const double offset = scrollView_->contentOffset().x;
    const double height = scrollView_->bounds().size.height;
    if (offset > 0) {
        if (!overflowLeft_) {
            overflowLeft_ = makeOverlay("item_scroll_left_overlay.png");
            addSubview(overflowLeft_);
        }
        overflowLeft_->setFrame(CGRectMake(0, 0, kOverlayWidth, height));
        overflowLeft_->setHidden(false);
    } else if (overflowLeft_) {
        // Hidden rather than removed, so the same view serves again when the offset grows.
        overflowLeft_->setHidden(true);
    }
    // More tabs lie beyond the right edge.
    if (scrollView_->contentSize().width - scrollView_->bounds().size.width > offset) {
        if (!overflowRight_) {
            overflowRight_ = makeOverlay("item_scroll_right_overlay.png");
            addSubview(overflowRight_);
        }
        // Placed anew on each pass, because the bar's width may have changed since the overlay was
        // made.
        overflowRight_->setFrame(CGRectMake(bounds().size.width - kOverlayWidth, 0, kOverlayWidth, height));
        overflowRight_->setHidden(false);
    } else if (overflowRight_) {
        overflowRight_->setHidden(true);
    }
}

std::shared_ptr<UIImageView> ScrollableTabBar::makeOverlay(const std::string& pictureName) {
    auto overlay = std::make_shared<UIImageView>(UIImage::imageNamed(pictureName));
    overlay->setBackgroundColor(UIColor::clearColor());
    return overlay;
}
