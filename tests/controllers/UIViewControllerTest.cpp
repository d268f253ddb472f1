// A screen's own life: its view made once and on first use, the responder chain through it, appearing
// when its view goes into the window, and letting go of a view nobody sees on a memory warning.
#include "platform/ui/UIViewController.h"

#include <gtest/gtest.h>

#include "ControllerTestSupport.h"
#include "platform/foundation/NamedException.h"
#include "platform/ui/UIApplication.h"

namespace {

using ::testing::ElementsAre;
using UIViewControllerTest = WindowTest;

// Follows screens through loading, appearing and unloading by reading the log that the logging
// screens write. Asking a screen for its view is what loads it, so several tests call view just
// for that effect and clear the log before the step they check. Whether the view sits in a window
// then decides both the appearance calls and what a memory warning may unload.
TEST_F(UIViewControllerTest, TheViewIsMadeOnFirstUseOnlyAndCoversTheApplicationFrame) {
    CallLog log;
    auto home = screen("Home", log);
    EXPECT_FALSE(home->isViewLoaded());
    EXPECT_TRUE(log.empty());

    auto view = home->view();
    EXPECT_EQ(home->view(), view);
    EXPECT_TRUE(home->isViewLoaded());
    EXPECT_THAT(log, ElementsAre("Home loadView", "Home viewDidLoad"));
    EXPECT_EQ(view->frame(), CGRectMake(0, 20, 320, 460));
}

// A screen whose loadView leaves no view behind. Asking for its view must throw rather than hand a
// null pointer to the caller.
class ForgetsItsView : public UIViewController {
public:
    void loadView() override {}
};

TEST_F(UIViewControllerTest, ALoadViewThatMakesNoViewIsAClearError) {
    auto forgetful = std::make_shared<ForgetsItsView>();
    EXPECT_THROW(forgetful->view(), NamedException);
}

TEST_F(UIViewControllerTest, TouchesTheViewLeavesUnhandledReachItsScreenThenTheWindow) {
    CallLog log;
    auto home = screen("Home", log);
    window->addSubview(home->view());
    auto inner = std::make_shared<UIView>(CGRectMake(10, 10, 50, 50));
    home->view()->addSubview(inner);

    EXPECT_EQ(inner->nextResponder(), home->view());
    EXPECT_EQ(home->view()->nextResponder(), home);
    // The view lies directly in the window, so the screen passes on to the window what neither it
    // nor its view handles.
    EXPECT_EQ(home->nextResponder(), window);
}

TEST_F(UIViewControllerTest, AViewPutIntoTheWindowAppearsOnceEvenWhenBroughtToTheFront) {
    CallLog log;
    auto home = screen("Home", log);
    window->addSubview(home->view());
    // A second view on top makes the next addSubview a real move to the front.
    window->addSubview(std::make_shared<UIView>());
    window->addSubview(home->view());
    EXPECT_THAT(
        log, ElementsAre("Home loadView", "Home viewDidLoad", "Home viewWillAppear", "Home viewDidAppear"));
}

TEST_F(UIViewControllerTest, AMemoryWarningUnloadsOnlyViewsNoWindowShows) {
    CallLog log;
    auto shown = screen("Shown", log);
    auto hidden = screen("Hidden", log);
    auto neverLoaded = screen("Never", log);
    window->addSubview(shown->view());
    // Loads the view without putting it into a window, which makes it the one the warning may
    // drop.
    hidden->view();
    log.clear();

    UIApplication::sharedApplication()->receiveMemoryWarning();
    // Shown is kept because its view is in the window, and Never has no view to unload, so it gets
    // no call.
    EXPECT_THAT(log, ElementsAre("Hidden viewDidUnload"));
    EXPECT_TRUE(shown->isViewLoaded());
    EXPECT_FALSE(hidden->isViewLoaded());
    EXPECT_FALSE(neverLoaded->isViewLoaded());

    log.clear();
    // Unloading is not final: the next use makes the view again, with both loading calls.
    hidden->view();
    EXPECT_THAT(log, ElementsAre("Hidden loadView", "Hidden viewDidLoad"));
}

TEST_F(UIViewControllerTest, TheTabItemIsKeptApartFromTheTitle) {
    CallLog log;
    auto invite = screen("World", log);
    invite->tabBarItem()->setTitle("Invite");
    // Set after the tab's own title, to show that the later call does not overwrite it.
    invite->setTitle("World");
    EXPECT_EQ(invite->tabBarItem()->title(), "Invite");
    EXPECT_EQ(invite->navigationTitle(), "World");
    // A title on the navigation item takes precedence over the screen's own title.
    invite->navigationItem()->setTitle("Friends");
    EXPECT_EQ(invite->navigationTitle(), "Friends");

    invite->tabBarItem()->setBadgeValue("3");
    // An empty optional removes the badge.
    invite->tabBarItem()->setBadgeValue(std::nullopt);
    EXPECT_FALSE(invite->tabBarItem()->badgeValue());
}

}  // namespace
