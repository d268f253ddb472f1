// A stack of screens: the delegate hears of the first show and of every push and pop, the screens of
// their appearing and leaving, and the bar shows the top screen's title with the way back.
#include "platform/ui/UINavigationController.h"

#include <gtest/gtest.h>

#include "ControllerTestSupport.h"
#include "platform/foundation/NamedException.h"
#include "platform/ui/UILabel.h"

namespace {

using ::testing::ElementsAre;

// Checks a navigation controller through one shared call log. The delegate and the logging screens
// append to the same list, so a single comparison fixes how delegate calls and appearance calls
// interleave. A test starts with the root screen on the stack but its view in no window. Tests
// about the bar first call showNavigation, while tests about the stack alone push and pop without
// a window. An animated move is checked in two parts, before and after the run loop's clock is
// advanced by the transition's duration.
class DelegateLog : public UINavigationControllerDelegate {
public:
    explicit DelegateLog(CallLog& log) : log_(log) {}
    void willShowViewController(UINavigationController&, UIViewController& shown, bool animated) override {
        log_.push_back("willShow " + shown.title() + (animated ? " animated" : ""));
    }
    void didShowViewController(UINavigationController&, UIViewController& shown, bool animated) override {
        log_.push_back("didShow " + shown.title() + (animated ? " animated" : ""));
    }

private:
    // Refers to the fixture's own log, so it must not outlive the fixture.
    CallLog& log_;
};

class UINavigationControllerTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        // Set before the view goes into the window, otherwise the calls for the first show would
        // be missed.
        navigation->setDelegate(delegate);
    }
    void showNavigation() {
        window->addSubview(navigation->view());
        // Drops the calls made by the first show, so a later look at the log starts from the push
        // or pop under test.
        log.clear();
    }
    // A button drawn on the bar, by its title.
    std::shared_ptr<UINavigationButton> barButton(const std::string& title) {
        // Lays the bar out first, so the search sees the subviews that belong to the latest push
        // or title change.
        navigation->navigationBar()->layoutIfNeeded();
        for (const auto& view : navigation->navigationBar()->subviews()) {
            auto button = std::dynamic_pointer_cast<UINavigationButton>(view);
            if (button && button->title() == title) return button;
        }
        // Null is a result the tests rely on: it is how they check that a way back is absent.
        return nullptr;
    }
    void tapView(const std::shared_ptr<UIView>& view) {
        // Converting to a null view gives window coordinates, which is what tap expects. The
        // view's own bounds would be measured from its own corner and miss it.
        const CGRect frame = view->convertRectToView(view->bounds(), nullptr);
        tap(CGPointMake(frame.midX(), frame.midY()));
    }
    // Takes the first label among the bar's direct subviews as the title and gives an empty string
    // when there is none. A label nested inside a button is not looked at.
    std::string titleShown() {
        navigation->navigationBar()->layoutIfNeeded();
        for (const auto& view : navigation->navigationBar()->subviews()) {
            if (auto label = std::dynamic_pointer_cast<UILabel>(view)) return label->text();
        }
        return "";
    }

    // Members are built in the order written, so the log comes first: the screens and the delegate
    // are made with it, and the controller with the root screen. They are destroyed in reverse,
    // which leaves the log for last.
    CallLog log;
    std::shared_ptr<LoggingScreen> jobs = screen("Jobs", log);
    std::shared_ptr<LoggingScreen> job = screen("Job", log);
    std::shared_ptr<DelegateLog> delegate = std::make_shared<DelegateLog>(log);
    std::shared_ptr<UINavigationController> navigation = UINavigationController::create(jobs);
};

TEST_F(UINavigationControllerTest, TheDelegateHearsOfTheFirstShowThenEveryPushAndPop) {
    // Putting the controller's view into the window is what loads the root screen. The delegate's
    // willShow comes after the load but before the screen's viewWillAppear.
    window->addSubview(navigation->view());
    EXPECT_THAT(log, ElementsAre("Jobs loadView", "Jobs viewDidLoad", "willShow Jobs", "Jobs viewWillAppear",
                                 "Jobs viewDidAppear", "didShow Jobs"));

    log.clear();
    // The push returns with the move under way, so the log holds the five opening calls and no
    // viewDidAppear yet.
    navigation->pushViewController(job, true);
    EXPECT_THAT(log, ElementsAre("willShow Job animated", "Jobs viewWillDisappear animated", "Job loadView",
                                 "Job viewDidLoad", "Job viewWillAppear animated"));
    log.clear();
    // Runs the clock for exactly one transition, after which the three closing calls must have
    // arrived.
    RunLoop::main().advance(UINavigationController::kTransitionDuration);
    EXPECT_THAT(log, ElementsAre("Jobs viewDidDisappear animated", "Job viewDidAppear animated",
                                 "didShow Job animated"));
    // A screen starts at its own top left corner, below the bar.
    EXPECT_EQ(job->view()->frame(), CGRectMake(0, 0, 320, 416));
    // In the window the screen starts at 64, which is 20 above the application frame plus 44 for
    // the bar; 480 - 64 leaves the height of 416.
    EXPECT_EQ(job->view()->convertRectToView(job->view()->bounds(), nullptr), CGRectMake(0, 64, 320, 416));

    log.clear();
    // Without animation the opening and closing calls arrive within the one call, so the clock
    // needs no advance. The popped screen is handed back to the caller.
    EXPECT_EQ(navigation->popViewControllerAnimated(false), job);
    EXPECT_THAT(log, ElementsAre("willShow Jobs", "Job viewWillDisappear", "Jobs viewWillAppear",
                                 "Job viewDidDisappear", "Jobs viewDidAppear", "didShow Jobs"));
    // A popped screen must lose its link to the controller at once, even while the fixture still
    // holds it.
    EXPECT_FALSE(job->navigationController());
}

TEST_F(UINavigationControllerTest, ATabShowsTheRootScreensTabItemWithItsBadge) {
    // Compares pointers: the controller hands out the root screen's own item, so a badge set on
    // the screen shows on the tab without any copying.
    EXPECT_EQ(navigation->tabBarItem(), jobs->tabBarItem());
    jobs->tabBarItem()->setBadgeValue("3");
    EXPECT_EQ(navigation->tabBarItem()->badgeValue(), std::optional<std::string>("3"));
}

TEST_F(UINavigationControllerTest, TheStackAndItsScreensKnowEachOther) {
    auto detail = screen("Detail", log);
    navigation->pushViewController(job, false);
    navigation->pushViewController(detail, false);
    EXPECT_EQ(navigation->viewControllers(),
              (std::vector<std::shared_ptr<UIViewController>>{jobs, job, detail}));
    EXPECT_EQ(detail->navigationController(), navigation);
    EXPECT_EQ(navigation->topViewController(), detail);

    detail->presentModalViewController(screen("Result", log), false);
    // A modal screen over the top one counts as the visible screen, although the stack itself has
    // not changed.
    EXPECT_EQ(navigation->visibleViewController(), detail->modalViewController());
    detail->dismissModalViewControllerAnimated(false);

    // Gives back the popped screens from the bottom up, job before detail, and leaves the root.
    EXPECT_EQ(navigation->popToRootViewControllerAnimated(false),
              (std::vector<std::shared_ptr<UIViewController>>{job, detail}));
    EXPECT_EQ(navigation->popViewControllerAnimated(false), nullptr) << "the root never leaves";
    // The root is already on the stack, and the same screen may not be there twice.
    EXPECT_THROW(navigation->pushViewController(jobs, false), NamedException);
}

TEST_F(UINavigationControllerTest, TheBarShowsTheTopTitleAndABackButtonThatPops) {
    showNavigation();
    EXPECT_EQ(titleShown(), "Jobs");
    navigation->pushViewController(job, false);
    EXPECT_EQ(titleShown(), "Job");
    // The bar must follow a title changed after the push, not keep the one it had when the screen
    // arrived.
    job->setTitle("Work at the mill");
    EXPECT_EQ(titleShown(), "Work at the mill");

    // The back button bears the title of the screen beneath, so here it is found as Jobs.
    auto back = barButton("Jobs");
    ASSERT_TRUE(back);
    tapView(back);
    RunLoop::main().advance(UINavigationController::kTransitionDuration);
    EXPECT_EQ(navigation->topViewController(), jobs);
}

TEST_F(UINavigationControllerTest, BarButtonsSendTheirActionsAndHiddenBackButtonsStayHidden) {
    showNavigation();
    int tapped = 0;
    // The item is filled in before the push, so the bar has the hidden back button and the right
    // button from its first layout for this screen.
    job->navigationItem()->setHidesBackButton(true);
    job->navigationItem()->setRightBarButtonItem(std::make_shared<UIBarButtonItem>(
        UIBarButtonSystemItem::cancel, UIBarButtonItemAction::unbound([&](UIBarButtonItem&) { ++tapped; })));
    navigation->pushViewController(job, false);

    EXPECT_FALSE(barButton("Jobs")) << "no way back";
    auto cancel = barButton("Cancel");
    ASSERT_TRUE(cancel);
    // The bar is 320 wide, so a left edge beyond 200 shows that the button sits on the right-hand
    // side.
    EXPECT_GT(cancel->frame().origin.x, 200);
    tapView(cancel);
    EXPECT_EQ(tapped, 1);
}

TEST_F(UINavigationControllerTest, AHiddenBarGivesTheScreenTheWholeHeightAndOwnSubviewsStayOnTheBar) {
    showNavigation();
    auto coins = std::make_shared<UIView>(CGRectMake(250, 5, 60, 30));
    coins->setTag(42);
    navigation->navigationBar()->addSubview(coins);
    navigation->navigationBar()->setBarStyle(UIBarStyle::black);
    navigation->pushViewController(job, false);
    // Forces the layout after the style change and the push, so a view lost in rebuilding the bar
    // would be gone before the lookup by tag.
    navigation->navigationBar()->layoutIfNeeded();
    EXPECT_EQ(navigation->navigationBar()->viewWithTag(42), coins);

    navigation->setNavigationBarHidden(true);
    // The screen gains the bar's 44 points: 416 + 44 = 460, the full height below the status bar.
    EXPECT_EQ(job->view()->frame(), CGRectMake(0, 0, 320, 460));
    EXPECT_TRUE(navigation->navigationBar()->isHidden());
}

}  // namespace
