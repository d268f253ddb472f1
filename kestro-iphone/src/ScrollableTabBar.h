#pragma once
// The horizontal strip of text tabs over tabbed lists: 40 points high, each tab a button as wide as its
// title, laid out left to right in an area that scrolls sideways. The selected tab shows in white on a
// button picture and cannot be touched again; faded overlays at the edges say that more tabs lie beyond.
//
// Owners make the bar (a zero frame is fine: the height is always 40 and the bar may be placed later),
// set the delegate, give the titles once with `setTabs` and the first selection with `setSelectedIndex`,
// then add it to their view. The buttons are made when the bar is first drawn, with the selection given
// before then already applied.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ScrollableTabBarDelegate.h"
#include "platform/graphics/UIColor.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UIScrollView.h"

class ScrollableTabBar : public UIView, public UIScrollViewDelegate {
public:
    static constexpr double kHeight = 40;
    // The selected index while no tab is selected.
    static constexpr int32_t kNoSelection = INT32_MAX;

    static std::shared_ptr<ScrollableTabBar> create(const CGRect& frame);
    ~ScrollableTabBar() override;

    std::string className() const override { return "ScrollableTabBar"; }

    // Keeps x, y and width; the height is always 40.
    void setFrame(const CGRect& frame) override;

    // Appends the titles, in order.
    void setTabs(const std::vector<std::string>& titles);
    void addTab(const std::string& title);

    // Selects the tab unless the delegate says no, and tells the delegate. Before the bar is first drawn
    // the index is only noted, and the delegate hears nothing. An index that names no tab is ignored.
    void setSelectedIndex(int32_t index);
    int32_t selectedIndex() const { return selectedIndex_; }

    // The action of every tab: selects the first tab with the touched tab's title.
    void tabButtonClicked(UIControl& sender);

    // Not held.
    std::shared_ptr<ScrollableTabBarDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<ScrollableTabBarDelegate>& delegate) { delegate_ = delegate; }

    // The title colours; each one left as none takes its default when the buttons are made: a very dark
    // grey for unselected titles, a white shadow under them, a black shadow under the selected one.
    const std::optional<UIColor>& unselectedColor() const { return unselectedColor_; }
    void setUnselectedColor(std::optional<UIColor> color) { unselectedColor_ = color; }
    const std::optional<UIColor>& shadowColor() const { return shadowColor_; }
    void setShadowColor(std::optional<UIColor> color) { shadowColor_ = color; }
    const std::optional<UIColor>& shadowColorSelected() const { return shadowColorSelected_; }
    void setShadowColorSelected(std::optional<UIColor> color) { shadowColorSelected_ = color; }

    // Makes the buttons on the first drawing, and places the overlays on every drawing and layout.
    void drawRect(const CGRect& rect) override;
    void layoutSubviews() override;
    void layoutTabs();
    void layoutOverlays();

protected:
    explicit ScrollableTabBar(const CGRect& frame);

private:
    void attachParts();
    std::shared_ptr<UIButton> makeTabButton(const std::string& title, size_t index, double x,
                                            const UIFont& font,
                                            const std::shared_ptr<UIImage>& selectedPicture);
    static std::shared_ptr<UIImageView> makeOverlay(const std::string& pictureName);
    bool isTabIndex(int32_t index) const;

    int32_t selectedIndex_ = kNoSelection;
    std::vector<std::string> titles_;
    std::vector<std::shared_ptr<UIButton>> buttons_;
    std::shared_ptr<UIScrollView> scrollView_;
    std::shared_ptr<UIImageView> backgroundView_;
    // Made the first time they are needed.
    std::shared_ptr<UIImageView> overflowRight_;
    std::shared_ptr<UIImageView> overflowLeft_;
    std::weak_ptr<ScrollableTabBarDelegate> delegate_;
    std::optional<UIColor> unselectedColor_;
    std::optional<UIColor> shadowColor_;
    std::optional<UIColor> shadowColorSelected_;
};
