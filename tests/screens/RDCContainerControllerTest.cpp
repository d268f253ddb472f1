// The container of a remote-data screen: exactly one of the loading screen, the screen's own view and a
// message shows; the screen asks it for the loading screen and for its content; a load runs only when
// one is due or forced, and only in a container.
#include "RDCContainerController.h"

#include <gtest/gtest.h>

#include "platform/shell/HeadlessDriver.h"

namespace {

// A screen whose need for a load is set by the test and which counts the loads and navigation
// calls that reach it.
class ProfileScreen : public AbstractRemoteDataController {
public:
    bool isInitialLoadRequired() override { return loadRequired; }
    // Runs the base version as well, so that the base class's own part of a load still happens,
    // and then counts it.
    void performInitialLoadRemoteDataCall() override {
        AbstractRemoteDataController::performInitialLoadRemoteDataCall();
        ++loads;
    }
    void willDisplayFromNavigation() override { ++hooks; }

    bool loadRequired = false;
    int loads = 0;
    int hooks = 0;
};

class RDCContainerControllerTest : public ::testing::Test {
protected:
    // What shows: the loading screen (spinner and label together), the content, the message.
    struct Shown {
        bool loading;
        bool content;
        bool message;
        // Compares all three flags, so each check states the whole picture and also catches a view
        // that should have been hidden.
        bool operator==(const Shown&) const = default;
    };
    // Checks that spinner and label agree and then reports the spinner for both. The message label
    // may be null, which counts as not shown.
    Shown shown() {
        const auto& message = container->specialMessageLabel();
        EXPECT_EQ(container->initialLoadingIndicator()->isHidden(),
                  container->initialLoadingLabel()->isHidden());
        return {!container->initialLoadingIndicator()->isHidden(), !profile->view()->isHidden(),
                message && !message->isHidden()};
    }

    HeadlessDriver driver;
    // Filled in by a lambda because the title must be set before the container, the next member,
    // is created and takes it over.
    std::shared_ptr<ProfileScreen> profile = [] {
        auto screen = std::make_shared<ProfileScreen>();
        screen->setTitle("Profile");
        return screen;
    }();
    std::shared_ptr<RDCContainerController> container = RDCContainerController::create(profile);
};

// A new container shows loading and content together, since no state has been chosen yet. From
// then on each call shows one thing and hides the others: content, then the message, then loading
// again.
TEST_F(RDCContainerControllerTest, EachStateShowsOneThingAndTheScreenAsksForTwoOfThem) {
    const auto& content = container->view();
    EXPECT_EQ(shown(), (Shown{true, true, false})) << "nothing is settled until a state is set";
    EXPECT_EQ(content->subviews().back(), profile->view()) << "the screen's view lies on top";
    EXPECT_TRUE(container->initialLoadingIndicator()->isAnimating());
    EXPECT_EQ(container->initialLoadingLabel()->text(), "Loading");
    EXPECT_EQ(container->initialLoadingIndicator()->frame(), CGRectMake(100, 100, 30, 30));
    // The label starts 5 points to the right of the spinner, which ends at 100 + 30 = 130.
    EXPECT_EQ(container->initialLoadingLabel()->frame(), CGRectMake(135, 100, 200, 30));

    profile->hideLoadingOverlay();
    EXPECT_EQ(shown(), (Shown{false, true, false}));
    EXPECT_FALSE(container->initialLoadingIndicator()->isAnimating());

    container->displayMessageOverlay("This pet keeps its profile private.");
    EXPECT_EQ(shown(), (Shown{false, false, true}));

    profile->showLoadingOverlay();
    EXPECT_EQ(shown(), (Shown{true, false, false}));
    EXPECT_TRUE(container->initialLoadingIndicator()->isAnimating());
}

// The top left corner stays at (20, 100) and the width at 280, which leaves 20 on each side of a
// 320 wide screen, so a longer text can only add height.
TEST_F(RDCContainerControllerTest, AMessageGrowsDownwardsFromItsTopAndReusesItsLabel) {
    container->displayMessageOverlay("Nobody yet.");
    // Held as a copy, so the later comparison shows that the second message went into the same
    // label object.
    const auto label = container->specialMessageLabel();
    ASSERT_TRUE(label);
    const CGRect oneLine = label->frame();
    EXPECT_EQ(oneLine.origin, CGPointMake(20, 100));
    EXPECT_EQ(oneLine.size.width, 280);

    container->displayMessageOverlay(
        "Nobody has joined your posse yet. Invite your friends from the invite tab, or trade friend codes.");
    EXPECT_EQ(container->specialMessageLabel(), label);
    EXPECT_EQ(label->frame().origin, CGPointMake(20, 100));
    EXPECT_GT(label->frame().size.height, 2 * oneLine.size.height);
    // Zero lines means no limit in UIKit, so long messages wrap and are not cut off.
    EXPECT_EQ(label->numberOfLines(), 0);
}

// The frame of 367 goes to the screen's view only; the container keeps the full 480.
TEST_F(RDCContainerControllerTest, TheContainerReachesTheBottomWhateverItsScreenTakes) {
    container->setViewFrame(CGRectMake(0, 0, 320, 367));
    EXPECT_EQ(profile->view()->frame(), CGRectMake(0, 0, 320, 367));
    EXPECT_EQ(container->view()->frame(), CGRectMake(0, 0, 320, 480));
}

// The title is taken when the container is made, and a later change on the screen does not reach
// it.
TEST_F(RDCContainerControllerTest, TheTitleIsTheScreensWhenTheContainerWasMade) {
    profile->setTitle("Rex");
    EXPECT_EQ(container->title(), "Profile");
}

TEST_F(RDCContainerControllerTest, TheNavigationHookReachesTheScreen) {
    container->willDisplayFromNavigation();
    EXPECT_EQ(profile->hooks, 1);
}

// A load needs a container and a reason, either being due or being forced. The show flag decides
// only whether the loading screen appears, so a quiet load still runs and counts as attempted.
TEST_F(RDCContainerControllerTest, ALoadRunsWhenDueOrForcedAndOnlyInAContainer) {
    struct Case {
        const char* name;
        bool inContainer, required, force, show;
        int loads;
        bool loadingShown;
    };
    const Case cases[] = {
        {"forced, outside a container", false, true, true, true, 0, false},
        {"not due", true, false, false, true, 0, false},
        {"forced", true, false, true, true, 1, true},
        {"forced quietly", true, false, true, false, 1, false},
        {"due", true, true, false, true, 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new screen and container for each case, so the count of loads starts at zero.
        auto screen = std::make_shared<ProfileScreen>();
        auto holder = RDCContainerController::create(screen);
        // A new container starts with its loading screen visible. Switching to the content first
        // means a visible spinner afterwards can only come from the load.
        holder->showContainedViewController();
        // The holder stays alive, so its spinner can still be checked after the screen has lost
        // its way to it.
        if (!c.inContainer) screen->setContainerController(nullptr);
        screen->loadRequired = c.required;

        screen->loadInitialData(c.force, c.show);
        EXPECT_EQ(screen->loads, c.loads);
        EXPECT_EQ(screen->hasInitialLoadBeenAttempted(), c.loads > 0);
        EXPECT_EQ(!holder->initialLoadingIndicator()->isHidden(), c.loadingShown);
    }
}

// The container owns the screen and the screen must not own the container, or the two would keep
// each other alive. The screen outlives the test's own pointer to it and goes together with the
// container.
TEST_F(RDCContainerControllerTest, TheContainerHoldsItsScreenWhichOnlyPointsBack) {
    std::weak_ptr<ProfileScreen> screen = profile;
    profile.reset();
    EXPECT_FALSE(screen.expired());
    EXPECT_EQ(screen.lock()->containerController(), container);
    container.reset();
    EXPECT_TRUE(screen.expired());
}

}  // namespace
