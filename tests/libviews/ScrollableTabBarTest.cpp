// The scrolling tab bar on the headless screen: its tabs laid out on the first drawing, selection by
// code and by touch with the delegate's say, and the edge overlays.
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "LibviewsTestSupport.h"
#include "ScrollableTabBar.h"
#include "platform/graphics/CGContext.h"
#include "platform/graphics/UIStringDrawing.h"
#include "platform/shell/HeadlessDriver.h"
#include "platform/ui/UIWindow.h"
#include "support/ReferenceImage.h"

namespace {

// Notes every call, and turns down the indices it is told to.
class TabWatcher : public ScrollableTabBarDelegate {
public:
    // Logs before it decides, so a refused index still leaves a "should" entry but no "did" entry.
    std::optional<bool> shouldSelectIndex(ScrollableTabBar&, int32_t index) override {
        log.push_back("should " + std::to_string(index));
        return std::find(refused.begin(), refused.end(), index) == refused.end();
    }
    void didSelectIndex(ScrollableTabBar&, int32_t index) override {
        log.push_back("did " + std::to_string(index));
    }

    // Both kinds of call share one log, so comparing it also checks their order.
    std::vector<std::string> log;
    std::vector<int32_t> refused;
};

// Answers nothing: the bar must go ahead as if it had said yes.
class SilentWatcher : public ScrollableTabBarDelegate {};

// Each test builds its bar with showBar and then renders. The helpers find the bar's parts by type
// and picture, since the tab buttons come into being only when the bar draws.
class ScrollableTabBarTest : public ::testing::Test {
protected:
    // Does not render, so the bar returned has no tab buttons yet and the selection is made before
    // the first drawing. The delegate is set before that selection, so any call it caused would
    // appear in the log.
    std::shared_ptr<ScrollableTabBar> showBar(const std::vector<std::string>& titles, int32_t selected = 0) {
        auto made = ScrollableTabBar::create(CGRectMake(0, 100, 320, 40));
        made->setDelegate(watcher);
        made->setTabs(titles);
        made->setSelectedIndex(selected);
        driver.window()->addSubview(made);
        return made;
    }
    // Takes the first scroll view among the bar's subviews, or null if there is none.
    static std::shared_ptr<UIScrollView> stripOf(const ScrollableTabBar& bar) {
        for (const auto& part : bar.subviews())
            if (auto strip = std::dynamic_pointer_cast<UIScrollView>(part)) return strip;
        return nullptr;
    }
    // Follows the strip's subview order, which the tests use as the tab index. It needs a bar that
    // has a strip, as the result of stripOf is not checked.
    static std::vector<std::shared_ptr<UIButton>> tabsOf(const ScrollableTabBar& bar) {
        std::vector<std::shared_ptr<UIButton>> tabs;
        for (const auto& part : stripOf(bar)->subviews())
            if (auto tab = std::dynamic_pointer_cast<UIButton>(part)) tabs.push_back(tab);
        return tabs;
    }
    // The selected tab is the disabled one, so the single false in the result marks the selection.
    static std::vector<bool> enabledOf(const ScrollableTabBar& bar) {
        std::vector<bool> enabled;
        for (const auto& tab : tabsOf(bar)) enabled.push_back(tab->isEnabled());
        return enabled;
    }
    // The overlays that show, by picture.
    std::vector<std::shared_ptr<UIView>> overlaysOf(const ScrollableTabBar& bar, const char* picture) const {
        std::vector<std::shared_ptr<UIView>> shown;
        for (const auto& part : bar.subviews()) {
            auto overlay = std::dynamic_pointer_cast<UIImageView>(part);
            // Recognises an overlay by the identity of its image and leaves out hidden ones, so an
            // empty result can mean either hidden or absent.
            if (overlay && overlay->image() == UIImage::imageNamed(picture) && !overlay->isHidden())
                shown.push_back(overlay);
        }
        return shown;
    }
    // Needs a rendered bar, since at() throws when the tab has no button yet.
    void tapTab(const ScrollableTabBar& bar, size_t index) {
        const CGRect tab = tabsOf(bar).at(index)->frame();
        const CGPoint inStrip = CGPointMake(tab.midX(), tab.midY());
        // The tab's frame is in the strip's coordinates, and a null target converts the point to
        // the window's, which the driver expects.
        driver.tap(stripOf(bar)->convertPointToView(inStrip, nullptr));
    }

    HeadlessDriver driver;
    std::shared_ptr<TabWatcher> watcher = std::make_shared<TabWatcher>();
};

TEST_F(ScrollableTabBarTest, TabsAreLaidOutOnTheFirstDrawingAsWideAsTheirTitles) {
    auto bar = showBar({"Weapons", "Armor", "Accessories"});
    EXPECT_TRUE(tabsOf(*bar).empty()) << "no buttons before the bar draws";
    driver.render();

    const auto tabs = tabsOf(*bar);
    ASSERT_EQ(tabs.size(), 3u);
    // Must be the font the bar measures its titles with, or the expected widths below are wrong.
    const UIFont font = UIFont::boldSystemFontOfSize(12);
    // Tabs start at x 10, are 20 points wider than their titles and have 5 points between them. A
    // 50-point title would run from 10 to 80, and the next tab would start at 85.
    double x = 10;
    for (const auto& tab : tabs) {
        const double titleWidth = sizeWithFont(tab->titleForState(UIControlStateNormal).value(), font).width;
        EXPECT_EQ(tab->frame(), CGRectMake(x, 5, 20 + titleWidth, 30)) << tab->currentTitle();
        x = tab->frame().maxX() + 5;
    }
    // The content ends 15 points after the last tab, so there is a margin when the strip is
    // scrolled to its end.
    EXPECT_EQ(stripOf(*bar)->contentSize(), CGSizeMake(tabs.back()->frame().maxX() + 15, 40));

    EXPECT_EQ(tabs[1]->titleColorForState(UIControlStateNormal),
              UIColor::colorWithRed(0.133333, 0.133333, 0.133333, 1));
    EXPECT_EQ(tabs[1]->titleShadowColorForState(UIControlStateNormal), UIColor::whiteColor());
    // Disabled is the look of the selected tab, so these colours and the background image apply to
    // it alone.
    EXPECT_EQ(tabs[1]->titleColorForState(UIControlStateDisabled), UIColor::whiteColor());
    EXPECT_EQ(tabs[1]->titleShadowColorForState(UIControlStateDisabled), UIColor::blackColor());
    EXPECT_TRUE(tabs[1]->backgroundImageForState(UIControlStateDisabled));
    EXPECT_FALSE(tabs[1]->backgroundImageForState(UIControlStateNormal));
    EXPECT_EQ(tabs[1]->titleShadowOffset(), CGSizeMake(0, -1));

    driver.render();
    EXPECT_EQ(tabsOf(*bar).size(), 3u) << "a later drawing keeps the buttons it has";
}

TEST_F(ScrollableTabBarTest, OwnColoursReplaceTheDefaults) {
    auto bar = ScrollableTabBar::create(CGRectZero);
    bar->setUnselectedColor(UIColor::colorWithRGB(120, 60, 10));
    bar->setShadowColorSelected(UIColor::colorWithRGB(0, 0, 90));
    bar->setTabs({"Posse", "Invite"});
    // The bar starts with an empty frame and gets its real one before the first drawing, where the
    // tabs are laid out.
    bar->setFrame(CGRectMake(0, 0, 320, 40));
    driver.window()->addSubview(bar);
    driver.render();

    const auto tabs = tabsOf(*bar);
    ASSERT_EQ(tabs.size(), 2u);
    EXPECT_EQ(tabs[0]->titleColorForState(UIControlStateNormal), UIColor::colorWithRGB(120, 60, 10));
    EXPECT_EQ(tabs[0]->titleShadowColorForState(UIControlStateDisabled), UIColor::colorWithRGB(0, 0, 90));
    EXPECT_EQ(bar->shadowColor(), UIColor::whiteColor()) << "the one left as none takes its default";
    // No index was set, so neither tab is disabled below.
    EXPECT_EQ(bar->selectedIndex(), ScrollableTabBar::kNoSelection);
    EXPECT_EQ(enabledOf(*bar), (std::vector<bool>{true, true}));
}

TEST_F(ScrollableTabBarTest, ASelectionBeforeTheFirstDrawingIsOnlyNotedAndThenShown) {
    auto bar = showBar({"All", "Weapons", "Armor"}, 1);
    EXPECT_EQ(bar->selectedIndex(), 1);
    // No tab was chosen by a user here, so the delegate is neither asked nor told.
    EXPECT_TRUE(watcher->log.empty());

    // The first drawing creates the buttons and applies the noted index, again without a delegate
    // call.
    driver.render();
    EXPECT_EQ(enabledOf(*bar), (std::vector<bool>{true, false, true}));
    EXPECT_TRUE(watcher->log.empty());
}

TEST_F(ScrollableTabBarTest, TouchingATabSelectsItWithTheDelegatesSay) {
    auto bar = showBar({"All", "Weapons", "Armor"});
    driver.render();

    tapTab(*bar, 2);
    // The delegate is asked first and told only after it agreed.
    EXPECT_EQ(watcher->log, (std::vector<std::string>{"should 2", "did 2"}));
    EXPECT_EQ(bar->selectedIndex(), 2);
    EXPECT_EQ(enabledOf(*bar), (std::vector<bool>{true, true, false}));

    watcher->log.clear();
    tapTab(*bar, 2);
    // Its button is disabled, so the tap does not get as far as the delegate.
    EXPECT_TRUE(watcher->log.empty()) << "the selected tab takes no touch";

    // With index 0 refused, the delegate is asked but not told, and both the selection and the
    // buttons stay as they were.
    watcher->refused = {0};
    tapTab(*bar, 0);
    EXPECT_EQ(watcher->log, (std::vector<std::string>{"should 0"}));
    EXPECT_EQ(bar->selectedIndex(), 2);
    EXPECT_EQ(enabledOf(*bar), (std::vector<bool>{true, true, false}));

    watcher->log.clear();
    // Unlike a touch, a call from code goes through the delegate again even for the tab that is
    // already selected.
    bar->setSelectedIndex(2);
    EXPECT_EQ(watcher->log, (std::vector<std::string>{"should 2", "did 2"})) << "by code the same tab again";
}

TEST_F(ScrollableTabBarTest, ADelegateThatAnswersNothingLetsEverySelectionHappen) {
    auto silent = std::make_shared<SilentWatcher>();
    auto bar = showBar({"All", "Weapons"});
    // Replaces the watcher that showBar set. This delegate overrides nothing, so the bar gets the
    // base class's answer.
    bar->setDelegate(silent);
    driver.render();

    tapTab(*bar, 1);
    EXPECT_EQ(bar->selectedIndex(), 1);
    EXPECT_EQ(enabledOf(*bar), (std::vector<bool>{true, false}));
}

TEST_F(ScrollableTabBarTest, AnIndexThatNamesNoTabIsIgnored) {
    auto bar = showBar({"All", "Weapons", "Armor"}, 1);
    driver.render();
    // With three tabs, 3 is the first index past the end. The negative values check the lower
    // bound, and kNoSelection shows that the selection cannot be cleared this way once the bar is
    // drawn.
    for (int32_t index : {3, 4, -1, INT32_MIN, ScrollableTabBar::kNoSelection}) {
        bar->setSelectedIndex(index);
        EXPECT_EQ(bar->selectedIndex(), 1) << index;
        EXPECT_EQ(enabledOf(*bar), (std::vector<bool>{true, false, true})) << index;
    }
    // A bad index is dropped before the delegate is asked.
    EXPECT_TRUE(watcher->log.empty());
}

TEST_F(ScrollableTabBarTest, TouchingEitherOfTwoTabsWithOneTitleSelectsTheFirst) {
    auto bar = showBar({"Shop", "Posse", "Posse"});
    driver.render();

    // The third tab is touched, but its title is first found at index 1, so that index is both
    // reported and selected.
    tapTab(*bar, 2);
    EXPECT_EQ(bar->selectedIndex(), 1);
    EXPECT_EQ(watcher->log, (std::vector<std::string>{"should 1", "did 1"}));
}

TEST_F(ScrollableTabBarTest, TheHeightIsAlwaysFortyPoints) {
    auto bar = ScrollableTabBar::create(CGRectMake(5, 60, 300, 100));
    // The height of 100 asked for is cut to 40 on creation, and setFrame does the same below;
    // origin and width are kept.
    EXPECT_EQ(bar->frame(), CGRectMake(5, 60, 300, 40));
    bar->setFrame(CGRectMake(0, 10, 320, 100));
    EXPECT_EQ(bar->frame(), CGRectMake(0, 10, 320, 40));
    // The parts inside the bar follow its new width as well as the fixed height.
    EXPECT_EQ(stripOf(*bar)->frame(), CGRectMake(0, 0, 320, 40));
    EXPECT_EQ(bar->subviews().front()->frame(), CGRectMake(0, 0, 320, 40)) << "the background";
}

TEST_F(ScrollableTabBarTest, OverlaysShowWhereMoreTabsLieBeyondAfterTheBarIsLaidOut) {
    auto fitting = showBar({"All", "Weapons"});
    driver.render();
    // Two short titles fit within 320 points, so nothing lies beyond either edge.
    EXPECT_TRUE(overlaysOf(*fitting, "item_scroll_left_overlay.png").empty());
    EXPECT_TRUE(overlaysOf(*fitting, "item_scroll_right_overlay.png").empty());
    // Taken off the screen so that the next bar, at the same place, is the one the drag reaches.
    fitting->removeFromSuperview();

    auto bar =
        showBar({"Weapons", "Armor", "Accessories", "Backgrounds", "Useables", "Spells", "Investments"});
    driver.render();
    EXPECT_TRUE(overlaysOf(*bar, "item_scroll_left_overlay.png").empty());
    const auto right = overlaysOf(*bar, "item_scroll_right_overlay.png");
    // Stops here if there is no overlay, as right[0] is read next.
    ASSERT_EQ(right.size(), 1u);
    // The 30-point overlay ends at the bar's right edge: 320 - 30 = 290.
    EXPECT_EQ(right[0]->frame(), CGRectMake(290, 0, 30, 40));
    EXPECT_EQ(bar->subviews().back(), right[0]) << "over the strip";

    const auto strip = stripOf(*bar);
    // The largest offset the strip can have: the content's width less the 320 points that show.
    const double far = strip->contentSize().width - 320;
    // Drags 50 points further than needed so that the strip is sure to reach its end. Window y 120
    // is the middle of the bar, which spans 100 to 140.
    driver.drag(CGPointMake(300, 120), CGPointMake(300 - far - 50, 120), 8);
    ASSERT_EQ(strip->contentOffset().x, far) << "dragged to the far end";
    EXPECT_EQ(overlaysOf(*bar, "item_scroll_right_overlay.png").size(), 1u)
        << "a drag alone moves no overlay";
    EXPECT_TRUE(overlaysOf(*bar, "item_scroll_left_overlay.png").empty());

    // The overlays are chosen during layout, so a new pass is needed before they take the scrolled
    // position into account.
    bar->setNeedsLayout();
    driver.render();
    EXPECT_TRUE(overlaysOf(*bar, "item_scroll_right_overlay.png").empty());
    const auto left = overlaysOf(*bar, "item_scroll_left_overlay.png");
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0]->frame(), CGRectMake(0, 0, 30, 40));
}

TEST_F(ScrollableTabBarTest, LooksLikeTheGamesTabStrip) {
    auto bar = showBar({"All", "Weapons", "Armor", "Accessories", "Backgrounds", "Spells"}, 1);
    // Moved to the window's origin before the first drawing.
    bar->setFrame(CGRectMake(0, 0, 320, 40));
    // Without this drawing the bar would have no tab buttons to show in the picture.
    driver.render();

    // At scale 2 the 320 by 40 points become a picture of 640 by 80 pixels, the size the reference
    // has to match.
    UIGraphicsBeginImageContext(CGSizeMake(320, 40), 2);
    bar->renderInContext(*UIGraphicsGetCurrentContext());
    // The picture must be taken before the context is ended, because afterwards it is no longer
    // the current one.
    auto picture = UIGraphicsGetImageFromCurrentImageContext();
    UIGraphicsEndImageContext();
    EXPECT_TRUE(matchesReferenceImage(picture->cairoSurface(), "libviews/references/scrollable_tab_bar.png"));
}

}  // namespace
