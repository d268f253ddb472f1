// The tab manager: a person's choice of tab reaches the screen (never its navigation controller),
// login and logout reach every screen in tab order, and a screen that is no top-level screen is refused
// before anything changes.
#include "TabManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "TopLevelController.h"
#include "platform/foundation/NamedException.h"
#include "platform/shell/HeadlessDriver.h"
#include "platform/ui/UIWindow.h"

namespace {

using ::testing::ElementsAre;
using CallLog = std::vector<std::string>;

// Writes each callback as its name and the call, such as "Jobs handleLogin", to a log that the
// screens share, so a test can check the order across screens as well as the calls themselves. The
// log is held by reference and must outlive the screen.
class TabScreen : public UIViewController, public TopLevelController {
public:
    TabScreen(std::string name, CallLog& log) : name_(std::move(name)), log_(log) { setTitle(name_); }
    void handleRevive() override { note("handleRevive"); }
    void handleDeath() override { note("handleDeath"); }
    void handleLogout() override { note("handleLogout"); }
    void handleLogin() override { note("handleLogin"); }
    void handleSelected() override { note("handleSelected"); }

private:
    void note(const std::string& call) { log_.push_back(name_ + " " + call); }
    std::string name_;
    CallLog& log_;
};

class TabManagerTest : public ::testing::Test {
protected:
    // Sets up the five tabs whose order the tests rely on: index 1 is Jobs and index 3 is Master.
    // The bar's view has to be in the driver's window for touchTab to reach it.
    void install() {
        std::vector<std::shared_ptr<UIViewController>> list;
        for (const char* name : {"Home", "Jobs", "Battle", "Master", "Invite"})
            list.push_back(std::make_shared<TabScreen>(name, log));
        manager->setViewControllers(list);
        driver.window()->addSubview(manager->getTabBarView());
    }
    void touchTab(size_t index) {
        const auto& bar = manager->tabBarController()->tabBar();
        // The slot's rectangle is in the bar's own coordinates, while the driver taps at a point
        // of the window.
        const CGRect slot = bar->convertRectToView(bar->slotRect(index), nullptr);
        driver.tap(CGPointMake(slot.midX(), slot.midY()));
    }

    HeadlessDriver driver;
    // Declared before manager, so it is destroyed after it: the manager's screens refer to this
    // log.
    CallLog log;
    std::shared_ptr<TabManager> manager = TabManager::create();
};

TEST_F(TabManagerTest, EachScreenIsTheRootOfItsOwnTabsNavigationController) {
    install();
    ASSERT_EQ(manager->navigationControllerList().size(), 5u);
    for (size_t i = 0; i < 5; ++i) {
        const auto& navigation = manager->navigationControllerList()[i];
        EXPECT_EQ(navigation->viewControllers().front(), manager->viewControllerList()[i]);
        EXPECT_EQ(manager->tabBarController()->viewControllers()[i], navigation);
    }
}

TEST_F(TabManagerTest, ATouchedTabTellsItsScreenWhileCodeTellsNobody) {
    install();
    touchTab(3);
    // The match is exact, so it also shows that install() itself told no screen that it was
    // selected.
    EXPECT_THAT(log, ElementsAre("Master handleSelected"));
    // The selection is the navigation controller, not the screen inside it; the next line reaches
    // the same object from the screen's side.
    EXPECT_EQ(manager->getSelectedViewController(), manager->navigationControllerList()[3]);
    EXPECT_EQ(manager->getSelectedViewController(), manager->viewControllerList()[3]->navigationController());

    // Emptied so that the check below sees only what the selection made by code logs.
    log.clear();
    manager->tabBarController()->setSelectedIndex(1);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(manager->getSelectedViewController(), manager->navigationControllerList()[1]);
}

TEST_F(TabManagerTest, LoginAndLogoutReachEveryScreenOnceInTabOrder) {
    install();
    manager->login();
    manager->logout();
    // All five logins come before the first logout, and a screen told twice or out of turn would
    // break the match.
    EXPECT_THAT(
        log, ElementsAre("Home handleLogin", "Jobs handleLogin", "Battle handleLogin", "Master handleLogin",
                         "Invite handleLogin", "Home handleLogout", "Jobs handleLogout",
                         "Battle handleLogout", "Master handleLogout", "Invite handleLogout"));
}

TEST_F(TabManagerTest, AScreenThatIsNoTopLevelScreenIsRefusedBeforeAnythingChanges) {
    install();
    const auto before = manager->viewControllerList();
    // The first entry is acceptable and only the second is not, so a manager that installed
    // screens while still checking them would be caught by the comparisons below.
    std::vector<std::shared_ptr<UIViewController>> list{std::make_shared<TabScreen>("Home", log),
                                                        std::make_shared<UIViewController>()};
    try {
        manager->setViewControllers(list);
        FAIL() << "a plain screen was taken as a tab";
    } catch (const NamedException& e) {
        EXPECT_EQ(e.name(), "NSInternalInconsistencyException");
        EXPECT_EQ(e.reason(), "ViewControllers in TabManager must conform to theTopLevelController protocol");
    }
    // Shared pointers compare by identity: the same five screens must still be there, not new ones
    // with equal names.
    EXPECT_EQ(manager->viewControllerList(), before);
    EXPECT_EQ(manager->tabBarController()->viewControllers().size(), 5u);
}

TEST_F(TabManagerTest, NoScreensLeaveATabBarWithNoTabs) {
    manager->setViewControllers({});
    EXPECT_TRUE(manager->viewControllerList().empty());
    EXPECT_TRUE(manager->navigationControllerList().empty());
    EXPECT_TRUE(manager->tabBarController()->viewControllers().empty());
    // With no tabs the selection is null, so callers have to allow for that.
    EXPECT_FALSE(manager->getSelectedViewController());
}

}  // namespace
