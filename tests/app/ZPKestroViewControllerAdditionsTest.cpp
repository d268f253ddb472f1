// What every screen of the game shares, inside the launched application: the navigation hook handed on
// from screen to screen, the logo at the right of the bar, the overlay from any screen, and the sound of
// the "Close" button.
#include <gtest/gtest.h>

#include "HomeViewController.h"
#include "KestroViewController.h"
#include "LoadingOverlayViewController.h"
#include "UIViewController+KestroCategory.h"
#include "ZPAppDelegate.h"
#include "ZPKestroViewControllerAdditions.h"
#include "ZPSession.h"
#include "ZPTabManager.h"
#include "app/SandboxApplication.h"
#include "platform/media/SystemSound.h"
#include "platform/ui/UIBarButtonItem.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIWindow.h"

namespace {

// Writes the hook and the appearance into one log shared by several screens, so a test can compare
// their order across screens and not just within one. The log is held by reference and must
// outlive every call that writes to it.
class RecordingScreen : public KestroViewController {
public:
    RecordingScreen(std::vector<std::string>& log, std::string name) : log_(log), name_(std::move(name)) {}
    void willDisplayFromNavigation() override { log_.push_back(name_ + " hook"); }
    void viewWillAppear(bool animated) override {
        // The base class runs first, so anything its work adds to the log stands before the
        // "appears" entry.
        KestroViewController::viewWillAppear(animated);
        log_.push_back(name_ + " appears");
    }

private:
    std::vector<std::string>& log_;
    std::string name_;
};

// The screen shown over everything presented from the home tab so far.
std::shared_ptr<UIViewController> topOf(std::shared_ptr<UIViewController> screen) {
    while (const auto over = screen->modalViewController()) screen = over;
    // With nothing presented, this is the screen that was passed in. A null argument does not get
    // this far, since the loop calls a method on it first.
    return screen;
}

class ZPCategoryTest : public ::testing::Test {
protected:
    // A navigation controller of its own, in the window, over the tabs.
    std::shared_ptr<UINavigationController> showInWindow(const std::shared_ptr<UIViewController>& root) {
        // Showing the view can already make the root write to the log, which is why the order test
        // clears the log after calling this.
        auto navigation = UINavigationController::create(root);
        app.driver().window()->addSubview(navigation->view());
        return navigation;
    }
    int logosIn(const UINavigationBar& bar) {
        int logos = 0;
        // The comparison adds 1 or 0. Only the bar's direct subviews are looked at, and a hidden
        // logo still counts, because the tag alone decides.
        for (const auto& subview : bar.subviews()) logos += subview->tag() == kNavigationLogoTag;
        return logos;
    }

    SandboxApplication app;
    std::vector<std::string> log;
};

TEST_F(ZPCategoryTest, EachScreenAboutToShowHearsTheHookFirstAndPassesItOn) {
    const auto root = std::make_shared<RecordingScreen>(log, "root");
    const auto navigation = showInWindow(root);
    log.clear();

    navigation->pushViewController(std::make_shared<RecordingScreen>(log, "first"), true);
    // The manual clock moves by one whole transition, so each push has finished before the next
    // change of screen begins.
    app.driver().advance(UINavigationController::kTransitionDuration);
    navigation->pushViewController(std::make_shared<RecordingScreen>(log, "second"), true);
    app.driver().advance(UINavigationController::kTransitionDuration);
    navigation->popToRootViewControllerAnimated(true);
    app.driver().advance(UINavigationController::kTransitionDuration);

    // The whole log is compared, so a repeated hook would fail as well. Popping from two deep goes
    // straight to the root: "first" lies between and gets neither a hook nor an appearance.
    EXPECT_EQ(log, (std::vector<std::string>{"first hook", "first appears", "second hook", "second appears",
                                             "root hook", "root appears"}));
}

TEST_F(ZPCategoryTest, TheLogoIsAddedToABarOnceAndHidesBesideARightButton) {
    const auto root = std::make_shared<RecordingScreen>(log, "root");
    const auto navigation = showInWindow(root);
    auto& bar = *navigation->navigationBar();
    EXPECT_EQ(bar.barStyle(), UIBarStyle::black);
    EXPECT_TRUE(isShowingLogo(*root));
    // The left edge at 200 plus the width of 120 puts the logo's right edge at 320.
    EXPECT_EQ(bar.viewWithTag(kNavigationLogoTag)->frame(), CGRectMake(200, 0, 120, 41));

    const auto withButton = std::make_shared<RecordingScreen>(log, "with button");
    // The button is there only to take up the right side. It is not pressed, so its action can
    // stay empty.
    withButton->navigationItem()->setRightBarButtonItem(
        std::make_shared<UIBarButtonItem>("Edit", UIBarButtonItemStyle::bordered, UIBarButtonItemAction()));
    navigation->pushViewController(withButton, false);
    EXPECT_FALSE(isShowingLogo(*withButton));

    const auto without = std::make_shared<RecordingScreen>(log, "without");
    navigation->pushViewController(without, false);
    EXPECT_TRUE(isShowingLogo(*without));
    // Three screens have shared this one bar, and the logo was shown, hidden and shown again. A
    // count of 1 proves that the same view was reused rather than another added on each push.
    EXPECT_EQ(logosIn(bar), 1);
}

TEST_F(ZPCategoryTest, AnyScreenShowsAndHidesTheApplicationsOverlay) {
    const auto screen = std::make_shared<RecordingScreen>(log, "screen");
    screen->showLoadingOverlayWithText("Starting Battle");
    EXPECT_TRUE(app.driver().findByText("Starting Battle"));
    screen->hideLoadingOverlay();
    EXPECT_FALSE(app.driver().findByText("Starting Battle"));
}

TEST_F(ZPCategoryTest, TheCloseButtonPlaysCloseOnceAndClosesTheScreen) {
    // The way in has reached the screen it waits on, so nothing is presented over it meanwhile.
    ASSERT_TRUE(app.settle());
    app.driver().advance(UIViewController::kModalTransitionDuration);
    // Sounds are switched on explicitly, so the expected "close" does not depend on the setting
    // the session starts with.
    ZPSession::sharedManager().setCanPlaySounds(true);
    // A screen that already presents another refuses a second one, so the modal goes over the
    // topmost screen and not directly over home.
    const auto below = topOf(app.application()->tabManager()->homeController());
    presentModalViewControllerWithNavigationBar(*below, std::make_shared<RecordingScreen>(log, "modal"));
    app.driver().advance(UIViewController::kModalTransitionDuration);
    // Whatever was played on the way in is dropped, leaving only what the tap causes.
    app.sounds().clear();

    app.driver().tapText("Close");
    app.driver().advance(UIViewController::kModalTransitionDuration);
    // Comparing the full list catches a doubled sound: {"close", "close"} would fail just as
    // silence would.
    EXPECT_EQ(app.sounds().played(), std::vector<std::string>{"close"});
    EXPECT_FALSE(below->modalViewController());
}

TEST_F(ZPCategoryTest, TheHomeScreenClosesEverythingPresentedOverIt) {
    const auto home = app.application()->tabManager()->homeController();
    presentModalViewControllerWithNavigationBar(*topOf(home),
                                                std::make_shared<RecordingScreen>(log, "first"));
    app.driver().advance(UIViewController::kModalTransitionDuration);
    // The top is looked up again because the previous call put something over the old one. This
    // makes a stack at least two deep above home.
    topOf(home)->presentModalViewController(std::make_shared<RecordingScreen>(log, "second"), false);

    app.application()->showHomeScreen();
    app.driver().advance(UIViewController::kModalTransitionDuration);
    // Home presenting nothing means the whole stack has gone, not just its top screen.
    EXPECT_FALSE(home->modalViewController());
}

}  // namespace
