// What every screen can do: present another under a navigation bar with a "Close" button that closes
// it, present a remote-data screen in its container below the bar, and show an alert in one call.
#include "UIViewController+KestroCategory.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "AbstractRemoteDataController.h"
#include "KestroViewController.h"
#include "RDCContainerController.h"
#include "platform/foundation/TargetAction.h"
#include "platform/shell/HeadlessDriver.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIWindow.h"

namespace {

using ::testing::ElementsAre;

// An application that adds a sound to closing, as the game does.
class ClosingWithSound : public KestroViewControllerCategory {
public:
    // Notes the title, then hands over to the base implementation, which does the closing; without
    // that call the screen would stay up.
    void leftCloseButtonTapped(KestroViewController& screen) override {
        closes.push_back(screen.title());
        KestroViewControllerCategory::leftCloseButtonTapped(screen);
    }
    std::vector<std::string> closes;
};

// Gives each test a plain home screen in the driver's window to present from. The installed
// category is shared by all KestroViewController screens, so TearDown removes it to keep one
// test's additions out of the next.
class KestroCategoryTest : public ::testing::Test {
protected:
    void SetUp() override { driver.window()->addSubview(home->view()); }
    void TearDown() override { KestroViewController::installCategory(nullptr); }

    template <class Screen>
    std::shared_ptr<Screen> titled(const std::string& title) {
        auto screen = std::make_shared<Screen>();
        screen->setTitle(title);
        return screen;
    }

    HeadlessDriver driver;
    std::shared_ptr<UIViewController> home = std::make_shared<UIViewController>();
};

TEST_F(KestroCategoryTest, AScreenWithoutALeftButtonGetsCloseWhichClosesItWithAnimation) {
    // Any screen, and a screen of the library's base with and without the application's additions.
    auto sound = std::make_shared<ClosingWithSound>();
    // Two passes over two screens make four presentations, all from the same home, so each must be
    // fully closed before the next begins.
    for (bool installed : {false, true}) {
        KestroViewController::installCategory(installed ? sound : nullptr);
        // A braced list in a range-for needs one element type, hence the explicit conversion of
        // the second pointer to the base class.
        for (auto screen : {titled<UIViewController>("Plain"),
                            std::shared_ptr<UIViewController>(titled<KestroViewController>("Kestro"))}) {
            SCOPED_TRACE(screen->title() + (installed ? " with sound" : ""));
            presentModalViewControllerWithNavigationBar(*home, screen);
            // What home presents is the navigation controller wrapped around the screen; the cast
            // gives null if nothing, or something else, was presented.
            auto navigation = std::dynamic_pointer_cast<UINavigationController>(home->modalViewController());
            ASSERT_TRUE(navigation);
            EXPECT_EQ(navigation->topViewController(), screen);
            ASSERT_TRUE(screen->navigationItem()->leftBarButtonItem());
            EXPECT_EQ(screen->navigationItem()->leftBarButtonItem()->title(), "Close");

            driver.advance(0.3);
            driver.tapText("Close");
            // The two ends of closing are apart: home lets go of the modal controller at the tap,
            // but its view stays in the window until the clock has moved on by the animation's 0.3
            // seconds.
            EXPECT_FALSE(home->modalViewController());
            EXPECT_TRUE(navigation->view()->window()) << "it slides away first";
            driver.advance(0.3);
            EXPECT_FALSE(navigation->view()->window());
        }
    }
    // One entry from four closes: the plain screen does not go through the category, and in the
    // first pass the sound was not installed.
    EXPECT_THAT(sound->closes, ElementsAre("Kestro"));
}

TEST_F(KestroCategoryTest, AScreenThatBringsALeftButtonKeepsIt) {
    auto screen = titled<KestroViewController>("Compose");
    auto cancel =
        std::make_shared<UIBarButtonItem>("Cancel", UIBarButtonItemStyle::bordered, UIBarButtonItemAction{});
    screen->navigationItem()->setLeftBarButtonItem(cancel);
    presentModalViewControllerWithNavigationBar(*home, screen);
    driver.advance(0.3);
    // Compared by identity, so a new button that merely had the same title would fail.
    EXPECT_EQ(screen->navigationItem()->leftBarButtonItem(), cancel);
    EXPECT_FALSE(driver.findByText("Close"));
}

TEST_F(KestroCategoryTest, ARemoteDataScreenShowsInItsContainerBelowTheBar) {
    auto comments = titled<AbstractRemoteDataController>("Comments");
    presentModalRDTController(*home, comments);
    driver.advance(0.3);

    auto container = comments->containerController();
    ASSERT_TRUE(container);
    EXPECT_EQ(container->containedRDC(), comments);
    // The chain runs from the remote-data screen to its container, then the navigation controller,
    // then home.
    EXPECT_EQ(container->navigationController()->parentViewController(), home);
    EXPECT_EQ(container->title(), "Comments");
    // The height is what remains of the 480-point window under the 20-point status bar and the
    // 44-point navigation bar: 480 - 20 - 44 = 416. The origin is zero because the frame is in the
    // container's coordinates.
    EXPECT_EQ(comments->view()->frame(), CGRectMake(0, 0, 320, 416));
    EXPECT_EQ(comments->view()->superview(), container->view());
    ASSERT_TRUE(driver.findByText("Close"));
}

TEST_F(KestroCategoryTest, AlertsComeInOneCall) {
    // With no button titles given, the alert gets a single "Ok".
    alertWithTitle(*home, "Alert", "Not enough energy.");
    auto shown = driver.alertShowing();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->title, "Alert");
    EXPECT_EQ(shown->message, "Not enough energy.");
    EXPECT_THAT(shown->buttons, ElementsAre("Ok"));
    // Answering the first alert takes it down, so the one read further on can only be the second.
    driver.tapAlertButton("Ok");
    EXPECT_FALSE(driver.alertShowing());

    alertWithTitle(*home, "Link Twitter", "This job needs Twitter.", nullptr, "Cancel", "Link");
    shown = driver.alertShowing();
    ASSERT_TRUE(shown);
    EXPECT_THAT(shown->buttons, ElementsAre("Cancel", "Link"));
}

}  // namespace
