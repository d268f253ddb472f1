// Tabs: a person's touch asks the delegate and tells it; code that selects a tab tells nobody. Either
// way the screens hear of their appearing and leaving.
#include "platform/ui/UITabBarController.h"

#include <gtest/gtest.h>

#include "ControllerTestSupport.h"
#include "platform/foundation/NamedException.h"
#include "platform/ui/UINavigationController.h"

namespace {

using ::testing::ElementsAre;

// Drives a tab bar controller both by touch and by code and compares the calls that follow. The
// delegate and the screens write to one log, which shows the delegate's question before the
// appearance calls and its news after them. The fixture puts three tabs into the window and then
// clears the log, so tests begin with Home loaded, shown and selected, and the other two screens
// not yet loaded.
class TabDelegateLog : public UITabBarControllerDelegate {
public:
    explicit TabDelegateLog(CallLog& log) : log_(log) {}
    std::optional<bool> shouldSelectViewController(UITabBarController&,
                                                   UIViewController& controller) override {
        // Logged before the answer is given, so a refused touch leaves its mark as well.
        log_.push_back("shouldSelect " + controller.title());
        // Refuses the screen whose title equals the refused name and allows the others.
        return controller.title() != refused;
    }
    void didSelectViewController(UITabBarController&, UIViewController& controller) override {
        log_.push_back("didSelect " + controller.title());
    }
    std::string refused;

private:
    CallLog& log_;
};

class UITabBarControllerTest : public WindowTest {
protected:
    // The tabs are set before the view goes into the window, and the log is cleared last so that
    // Home's first appearance does not count in a test.
    void SetUp() override {
        WindowTest::SetUp();
        tabs->setDelegate(delegate);
        tabs->setViewControllers({home, jobs, battles});
        window->addSubview(tabs->view());
        log.clear();
    }
    void touchTab(size_t index) {
        // The slot is measured in the bar's own coordinates, while a tap needs a point in the
        // window.
        const CGRect slot = tabs->tabBar()->convertRectToView(tabs->tabBar()->slotRect(index), nullptr);
        tap(CGPointMake(slot.midX(), slot.midY()));
    }

    // Built before the screens and the delegate, which are made with it, and destroyed after them.
    CallLog log;
    std::shared_ptr<LoggingScreen> home = screen("Home", log);
    std::shared_ptr<LoggingScreen> jobs = screen("Jobs", log);
    std::shared_ptr<LoggingScreen> battles = screen("Battles", log);
    std::shared_ptr<TabDelegateLog> delegate = std::make_shared<TabDelegateLog>(log);
    std::shared_ptr<UITabBarController> tabs = UITabBarController::create();
};

TEST_F(UITabBarControllerTest, ATouchAsksAndTellsTheDelegateWhileCodeTellsNobody) {
    touchTab(1);
    EXPECT_THAT(log, ElementsAre("shouldSelect Jobs", "Home viewWillDisappear", "Jobs loadView",
                                 "Jobs viewDidLoad", "Jobs viewWillAppear", "Home viewDidDisappear",
                                 "Jobs viewDidAppear", "didSelect Jobs"));
    EXPECT_EQ(tabs->selectedViewController(), jobs);
    EXPECT_EQ(tabs->tabBar()->selectedIndex(), 1u);

    log.clear();
    // The same move made by code gives the six loading and appearance calls without shouldSelect
    // and didSelect.
    tabs->setSelectedIndex(2);
    EXPECT_THAT(log, ElementsAre("Jobs viewWillDisappear", "Battles loadView", "Battles viewDidLoad",
                                 "Battles viewWillAppear", "Jobs viewDidDisappear", "Battles viewDidAppear"));
    log.clear();
    tabs->setSelectedViewController(home);
    EXPECT_EQ(tabs->selectedIndex(), 0u);
    // Home's view was loaded during set-up, so four calls remain: will and did for Battles leaving
    // and for Home appearing.
    EXPECT_EQ(log.size(), 4u) << "appearance calls only";
}

TEST_F(UITabBarControllerTest, ATabTheDelegateRefusesStaysUnselected) {
    delegate->refused = "Battles";
    touchTab(2);
    // The question is the sole entry: after a refusal no screen is loaded and no appearance call
    // is made.
    EXPECT_THAT(log, ElementsAre("shouldSelect Battles"));
    EXPECT_EQ(tabs->selectedViewController(), home);
}

TEST_F(UITabBarControllerTest, TheSelectedScreenFillsTheSpaceAboveTheBarAndKnowsItsTabBarController) {
    EXPECT_EQ(tabs->view()->frame(), CGRectMake(0, 20, 320, 460));
    // The bar takes 49 points at the foot of the 460 high view, so the screen gets 460 - 49 = 411.
    EXPECT_EQ(home->view()->frame(), CGRectMake(0, 0, 320, 411));
    EXPECT_EQ(tabs->tabBar()->frame(), CGRectMake(0, 411, 320, 49));
    // The link to the controller exists as soon as the tabs are set, before the screen has a view.
    EXPECT_EQ(jobs->tabBarController(), tabs);
    EXPECT_FALSE(jobs->isViewLoaded()) << "a tab's screen is made when first shown";
}

TEST_F(UITabBarControllerTest, BadSelectionsAreClearErrors) {
    // With three tabs the valid indexes run from 0 to 2, so 3 is the first one out of range.
    EXPECT_THROW(tabs->setSelectedIndex(3), NamedException);
    EXPECT_THROW(tabs->setSelectedViewController(screen("Stranger", log)), NamedException);
    // A selection that throws must leave the former tab selected.
    EXPECT_EQ(tabs->selectedViewController(), home);
}

TEST_F(UITabBarControllerTest, ANavigationTabShowsItsFirstScreenWhenFirstSelected) {
    auto list = screen("List", log);
    auto navigation = UINavigationController::create(list);
    // Replaces the fixture's three tabs with two, and the log is cleared afterwards so that calls
    // made by the replacement are not counted.
    tabs->setViewControllers({home, navigation});
    log.clear();
    tabs->setSelectedViewController(navigation);
    EXPECT_THAT(log, ElementsAre("Home viewWillDisappear", "List loadView", "List viewDidLoad",
                                 "List viewWillAppear", "Home viewDidDisappear", "List viewDidAppear"));
    // The list is not a tab itself; it finds the tab bar controller through the navigation
    // controller that holds it.
    EXPECT_EQ(list->tabBarController(), tabs);
    EXPECT_EQ(list->navigationController(), navigation);
}

}  // namespace
