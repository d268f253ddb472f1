// Tables and scroll views that hand a touch to a scroll view nested inside them: the tab strip in a
// tabbed list's header scrolls under the finger, rows take their taps as usual, and nothing outside the
// view is taken.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ScrollableTabBar.h"
#include "TableViewWithInnerScrollView.h"
#include "UIScrollViewWithInnerScrollView.h"
#include "platform/foundation/Json.h"
#include "platform/shell/HeadlessDriver.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIInterfaceLoader.h"
#include "platform/ui/UIViewController.h"
#include "platform/ui/UIWindow.h"

namespace {

// Puts a tabbed-header table or a pair of nested scroll views on a headless screen, then checks
// which view a touch ends up with. Rows supplies the table's twenty rows and notes the rows
// picked, so a tap can be followed through to the delegate. The points given to a view's hitTest
// are in that view's own coordinates, while driver.tap and driver.drag take window points, so the
// view's origin has to be added for those. The last part loads the nested scroll view class by
// name from an interface document.
class Rows : public UITableViewDataSource, public UITableViewDelegate {
public:
    int numberOfRowsInSection(UITableView&, int) override { return 20; }
    std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView& table,
                                                           const NSIndexPath& path) override {
        auto cell = table.dequeueReusableCellWithIdentifier("Row");
        if (!cell) cell = std::make_shared<UITableViewCell>(CGRectZero, "Row");
        // Set on both paths, because a reused cell still carries the text of the row it showed
        // before.
        cell->textLabel()->setText("Row " + std::to_string(path.row));
        return cell;
    }
    void didSelectRowAtIndexPath(UITableView&, const NSIndexPath& path) override {
        selected.push_back(path.row);
    }

    std::vector<int> selected;
};

class TableViewWithInnerScrollViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        table->setDataSource(rows);
        table->setDelegate(rows);
        // Seven titles are wider together than the 320-point bar, which gives the strip something
        // to scroll.
        tabs->setTabs(
            {"Weapons", "Armor", "Accessories", "Backgrounds", "Useables", "Spells", "Investments"});
        tabs->setSelectedIndex(0);
        auto header = std::make_shared<UIView>(CGRectMake(0, 0, 320, 40));
        header->addSubview(tabs);
        table->setTableHeaderView(header);
        driver.window()->addSubview(table);
        // The bar makes its tab buttons when it first draws, so the strip has no scrollable
        // content before this.
        driver.render();
    }
    // Relies on the bar's subview order: the background comes first and the strip second. The cast
    // gives null if that order changes.
    std::shared_ptr<UIScrollView> strip() const {
        return std::dynamic_pointer_cast<UIScrollView>(tabs->subviews().at(1));
    }

    // Declared first, so the driver is built before the views and destroyed after them.
    HeadlessDriver driver;
    std::shared_ptr<Rows> rows = std::make_shared<Rows>();
    std::shared_ptr<TableViewWithInnerScrollView> table =
        std::make_shared<TableViewWithInnerScrollView>(CGRectMake(0, 60, 320, 420));
    std::shared_ptr<ScrollableTabBar> tabs = ScrollableTabBar::create(CGRectMake(0, 0, 320, 40));
};

TEST_F(TableViewWithInnerScrollViewTest, ATouchOnTheStripGoesToTheStripsScrollView) {
    // The strip's left margin, where no tab lies.
    EXPECT_EQ(table->hitTest(CGPointMake(4, 20), nullptr), strip());

    // Window y 80 is 20 points into the table, which starts at 60, and so halfway down the
    // 40-point header.
    driver.drag(CGPointMake(250, 80), CGPointMake(50, 80), 8);
    EXPECT_GT(strip()->contentOffset().x, 100) << "the strip scrolled sideways";
    EXPECT_EQ(table->contentOffset(), CGPointMake(0, 0));
}

TEST_F(TableViewWithInnerScrollViewTest, ATouchOnARowGoesThroughTheTablesUsualHandling) {
    // 40 for the header, 88 for rows 0 and 1 and 20 more make 148, inside row 2, which spans 128
    // to 172.
    auto hit = table->hitTest(CGPointMake(160, 40 + 44 * 2 + 20), nullptr);
    const auto row = table->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(2, 0));
    ASSERT_TRUE(hit && row);
    // The deepest view under the point may be the cell itself or something inside it, such as its
    // label.
    EXPECT_TRUE(hit == row || hit->isDescendantOfView(row.get())) << hit->className();
    // The same spot in window points: 60 for the table's top plus 148 gives 208.
    driver.tap(CGPointMake(160, 60 + 40 + 44 * 2 + 20));
    EXPECT_EQ(rows->selected, std::vector<int>{2});
}

TEST_F(TableViewWithInnerScrollViewTest, ATouchOutsideTheTableReachesNothingInIt) {
    // The header scrolled up out of the table: its strip lies above the table's top edge now.
    table->setContentOffset(CGPointMake(0, 200));
    // With the offset at 200 the table's visible bounds start at y 200, so y 20 is outside them
    // although the strip still covers that point in content coordinates.
    EXPECT_FALSE(table->hitTest(CGPointMake(4, 20), nullptr));
}

// The inner strip covers y 50 to 110 of the outer view, and the button covers x 200 to 320 and y 0
// to 120, so the two overlap on the right.
class UIScrollViewWithInnerScrollViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        outer->setContentSize(CGSizeMake(320, 900));
        inner->setContentSize(CGSizeMake(900, 60));
        outer->addSubview(inner);
        // In front of part of the inner strip.
        cover->setFrame(CGRectMake(200, 0, 120, 120));
        cover->setTitle("Cover", UIControlStateNormal);
        // Added after the inner view, so it lies in front; plain front-to-back hit testing would
        // find the button first.
        outer->addSubview(cover);
        // Added before the outer view, so it gets a touch only where the outer view does not take
        // it.
        driver.window()->addSubview(behind);
        driver.window()->addSubview(outer);
    }

    HeadlessDriver driver;
    std::shared_ptr<UIView> behind = std::make_shared<UIView>(CGRectMake(0, 0, 320, 480));
    std::shared_ptr<UIScrollViewWithInnerScrollView> outer =
        std::make_shared<UIScrollViewWithInnerScrollView>(CGRectMake(0, 100, 320, 300));
    std::shared_ptr<UIScrollView> inner = std::make_shared<UIScrollView>(CGRectMake(0, 50, 320, 60));
    std::shared_ptr<UIButton> cover = UIButton::buttonWithType(UIButtonType::custom);
};

TEST_F(UIScrollViewWithInnerScrollViewTest, HandsTouchesToTheInnerScrollViewElseKeepsThemItself) {
    struct Case {
        CGPoint point;
        const char* expected;
    };
    const Case cases[] = {
        {CGPointMake(50, 70), "inner"},
        {CGPointMake(250, 70), "inner"},  // under the button in front of the strip
        {CGPointMake(250, 20), "outer"},  // on the button, away from the strip
        {CGPointMake(50, 200), "outer"},
    };
    for (const Case& c : cases) {
        const auto hit = outer->hitTest(c.point, nullptr);
        // Compares object identity. "other" covers both the button and no hit at all, so either
        // one fails every case.
        const char* got = hit == inner ? "inner" : hit == outer ? "outer" : "other";
        EXPECT_STREQ(got, c.expected) << c.point.x << ", " << c.point.y;
    }
}

TEST_F(UIScrollViewWithInnerScrollViewTest, ATouchOutsideItGoesToTheViewsAroundIt) {
    EXPECT_FALSE(outer->hitTest(CGPointMake(50, -40), nullptr));
    // Window y 20 is above the outer view, whose top is at 100.
    EXPECT_EQ(driver.window()->hitTest(CGPointMake(50, 20), nullptr), behind);
    outer->setHidden(true);
    // Window y 170 is y 70 in the outer view, a point that belongs to the inner strip while the
    // outer view is visible.
    EXPECT_EQ(driver.window()->hitTest(CGPointMake(50, 170), nullptr), behind);
}

class InterfaceOwner : public UIViewController {
public:
    std::string className() const override { return "UIViewController"; }
};

TEST(UIScrollViewWithInnerScrollViewInterfaceFile, AFileThatNamesTheClassMakesOne) {
    HeadlessDriver driver;
    auto owner = std::make_shared<InterfaceOwner>();
    const Json document = Json::parse(
        R"({"views": [{"class": "UIScrollViewWithInnerScrollView", "frame": [0, 0, 320, 460]}]})");
    const auto views = UIInterfaceLoader::shared().loadDocument(document, *owner, "scroller");
    // Stops here on a wrong count, since the next line reads views[0].
    ASSERT_EQ(views.size(), 1u);
    // The cast gives null if the loader made a plain scroll view in place of the named class.
    EXPECT_TRUE(std::dynamic_pointer_cast<UIScrollViewWithInnerScrollView>(views[0]));
}

}  // namespace
