// A table with a list per tab: the tab bar in the header, an empty list's text in its one row, a tab
// never loaded that loads with a spinner in that row, and a loaded tab that comes back without a call.
#include "AbstractRemoteDataTableControllerWithTabs.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "RDCContainerController.h"
#include "ScreensTestSupport.h"
#include "UIViewController+KestroCategory.h"
#include "platform/foundation/Json.h"
#include "platform/shell/HeadlessDriver.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIWindow.h"

namespace {

using ::testing::ElementsAre;

class MessagesScreen : public AbstractRemoteDataTableControllerWithTabs {
public:
    using AbstractRemoteDataTableControllerWithTabs::AbstractRemoteDataTableControllerWithTabs;

    void configureCell(const std::shared_ptr<UITableViewCell>& cell, const NSIndexPath& indexPath) override {
        showComment(*dataSource(), *cell, indexPath.row);
    }
    std::string getLoadMoreString() override { return "Load More"; }
    std::string itemTypeString() override { return "Messages"; }
    std::string noneAvailableString() override {
        return selectedIndex_ == 0 ? "Your wall is empty." : "No bulletins.";
    }
    // As a screen does once it deletes rows.
    void hideTheEmptyRow() { hideNoObjectRow_ = true; }
};

class AbstractRemoteDataTableControllerWithTabsTest : public ::testing::Test {
protected:
    void SetUp() override { driver.window()->addSubview(home->view()); }
    // Presented in its container, then the wall's first page asked for; the answer waits for the next
    // pass of the main loop.
    void open(const Json& wallPage) {
        server.script(wallPage);
        presentModalRDTController(*home, screen);
        driver.advance(0.3);
        screen->loadInitialData(false, true);
    }
    void answer() {
        server.answerCalls();
        driver.advance(0);
    }
    void touchTab(const std::string& title) {
        driver.render();  // the tab bar makes its buttons when it is first drawn
        driver.tapText(title);
    }
    std::vector<std::string> rows() { return rowTexts(*screen->myTableView()); }
    std::vector<std::string> kinds() {
        std::vector<std::string> kinds;
        for (const auto& call : server.calls()) kinds.push_back(call.params.at("kind"));
        return kinds;
    }

    HeadlessDriver driver;
    ListServer server;
    std::shared_ptr<UIViewController> home = std::make_shared<UIViewController>();
    std::shared_ptr<CommentList> wall = std::make_shared<CommentList>(server, "wall");
    std::shared_ptr<CommentList> bulletins = std::make_shared<CommentList>(server, "bulletins");
    std::shared_ptr<MessagesScreen> screen =
        std::make_shared<MessagesScreen>(std::vector<std::shared_ptr<RemoteCollection>>{wall, bulletins},
                                         std::vector<std::string>{"Wall", "Bulletins"}, 0);
};

TEST_F(AbstractRemoteDataTableControllerWithTabsTest, AnEmptyListSaysSoInItsRowUnderTheTabBar) {
    open(commentPage(0, 0, 0));
    EXPECT_THAT(rows(), ElementsAre("(spinner)")) << "the table shows its one row while the first page comes";
    answer();

    EXPECT_THAT(rows(), ElementsAre("Your wall is empty."));
    auto text = std::dynamic_pointer_cast<UILabel>(driver.findByText("Your wall is empty."));
    ASSERT_TRUE(text);
    const UIColor brown = text->textColor();
    EXPECT_NEAR(brown.red * 255, 143, 0.01);
    EXPECT_NEAR(brown.green * 255, 90, 0.01);
    EXPECT_EQ(brown.blue, 0);
    EXPECT_TRUE(driver.isShown(*screen->myTableView())) << "the table stays, with its tab bar";
    EXPECT_EQ(screen->tabBar()->frame(), CGRectMake(0, 0, 320, 40));
    EXPECT_EQ(screen->myTableView()->tableHeaderView()->frame().size.height, 40);

    screen->hideTheEmptyRow();
    screen->softReload();
    EXPECT_TRUE(rows().empty());
}

TEST_F(AbstractRemoteDataTableControllerWithTabsTest, ATabNeverLoadedLoadsAndALoadedOneComesBackAtOnce) {
    open(commentPage(0, 0, 0));
    answer();

    server.script(commentPage(0, 2, 2));
    driver.render();  // the tab bar makes its buttons when it is first drawn
    tapTextBeforeAnyAnswer(driver, "Bulletins");
    EXPECT_THAT(rows(), ElementsAre("(spinner)"));
    answer();
    EXPECT_THAT(rows(), ElementsAre("Pip 1: Great battle today!", "Pip 2: Your pet looks fierce."));
    EXPECT_EQ(screen->selectedIndex(), 1);
    EXPECT_EQ(screen->dataSource(), bulletins);

    touchTab("Wall");
    EXPECT_THAT(rows(), ElementsAre("Your wall is empty.")) << "the text of the tab now shown";
    EXPECT_THAT(kinds(), ElementsAre("wall", "bulletins")) << "a loaded tab needs no call";

    screen->tabBar()->setSelectedIndex(0);
    EXPECT_EQ(screen->selectedIndex(), 0);
    EXPECT_THAT(kinds(), ElementsAre("wall", "bulletins")) << "the tab already shown changes nothing";
}

}  // namespace
