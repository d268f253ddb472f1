// Screens over screens: a result over the battle, Battle Master over the result. Presenting and
// dismissing, animated on the clock or at once, from the top and from the middle of the stack.
#include <gtest/gtest.h>

#include "ControllerTestSupport.h"
#include "platform/foundation/NamedException.h"

namespace {

using ::testing::ElementsAre;

// Starts each test with Battle alone in the window and an empty log. Result and Master are made
// but not loaded, so their first presentation also shows when their views are built.
class UIModalPresentationTest : public WindowTest {
protected:
    void SetUp() override {
        // The base sets up the window that the next line uses, so it has to run first.
        WindowTest::SetUp();
        window->addSubview(battle->view());
        log.clear();
    }
    // Battle, with a result over it and Battle Master over that.
    void stackThree() {
        // Both steps are unanimated and finish at once, so no time has to pass. The log is then
        // cleared, and tests see only what the dismissal causes.
        battle->presentModalViewController(result, false);
        result->presentModalViewController(master, false);
        log.clear();
    }
    bool inWindow(const std::shared_ptr<UIViewController>& controller) {
        // The loaded check comes first because view() would otherwise load the view just to answer
        // the question.
        return controller->isViewLoaded() && controller->view()->window() == window;
    }

    // Members are initialised in the order they are declared, and the screens keep a reference to
    // the log, so it has to stand above them. It is also destroyed after them.
    CallLog log;
    std::shared_ptr<LoggingScreen> battle = screen("Battle", log);
    std::shared_ptr<LoggingScreen> result = screen("Result", log);
    std::shared_ptr<LoggingScreen> master = screen("Master", log);
};

TEST_F(UIModalPresentationTest, AnAnimatedPresentationSlidesUpAndAppearsWhenItArrives) {
    battle->presentModalViewController(result, true);
    EXPECT_EQ(battle->modalViewController(), result);
    EXPECT_EQ(result->parentViewController(), battle);
    EXPECT_THAT(log, ElementsAre("Result loadView", "Result viewDidLoad", "Battle viewWillDisappear animated",
                                 "Result viewWillAppear animated"));
    // The view's own frame is already the final one while the slide runs; only the presentation
    // layer moves.
    EXPECT_EQ(result->view()->frame(), CGRectMake(0, 20, 320, 460));

    RunLoop::main().advance(0.15);
    // The frame's centre is at 20 + 460 / 2 = 250. The slide comes from below, so partway through
    // the layer must be lower than 250 but less than 480 points below it.
    const double halfway = result->view()->layer()->presentationLayer().position.y;
    EXPECT_GT(halfway, 250);
    EXPECT_LT(halfway, 250 + 480);

    log.clear();
    // This brings the total to 0.35 seconds, past the end of the slide. The two "did" calls come
    // only then.
    RunLoop::main().advance(0.2);
    EXPECT_THAT(log, ElementsAre("Battle viewDidDisappear animated", "Result viewDidAppear animated"));
}

TEST_F(UIModalPresentationTest, DismissalFromTheMiddleClosesEverythingAbove) {
    stackThree();
    // Result has a screen over it, so the call closes that screen and Result stays. Battle logs
    // nothing, since it remains covered throughout.
    result->dismissModalViewControllerAnimated(false);

    EXPECT_THAT(log, ElementsAre("Master viewWillDisappear", "Result viewWillAppear",
                                 "Master viewDidDisappear", "Result viewDidAppear"));
    EXPECT_EQ(battle->modalViewController(), result);
    EXPECT_FALSE(result->modalViewController());
    EXPECT_FALSE(master->parentViewController());
    EXPECT_FALSE(inWindow(master));
    EXPECT_TRUE(inWindow(result));
}

TEST_F(UIModalPresentationTest, DismissalFromTheBottomClosesTheWholeStackAndUncoversTheFirstScreen) {
    stackThree();
    battle->dismissModalViewControllerAnimated(true);
    // The link is cut at once, although Master is still sliding and stays in the window until the
    // clock has moved on.
    EXPECT_FALSE(battle->modalViewController());
    EXPECT_FALSE(inWindow(result));
    EXPECT_TRUE(inWindow(master)) << "the top screen slides down first";

    RunLoop::main().advance(0.3);
    EXPECT_FALSE(inWindow(master));
    // Only the top screen was seen to leave; the one between went unseen.
    EXPECT_THAT(log, ElementsAre("Master viewWillDisappear animated", "Battle viewWillAppear animated",
                                 "Master viewDidDisappear animated", "Battle viewDidAppear animated"));
}

TEST_F(UIModalPresentationTest, DismissalSentToTheTopScreenClosesThatScreenOnly) {
    stackThree();
    // Master presents nothing, so here the same call closes Master itself, and the log matches a
    // dismissal sent to Result.
    master->dismissModalViewControllerAnimated(false);
    EXPECT_EQ(result->modalViewController(), nullptr);
    EXPECT_EQ(battle->modalViewController(), result);
    EXPECT_THAT(log, ElementsAre("Master viewWillDisappear", "Result viewWillAppear",
                                 "Master viewDidDisappear", "Result viewDidAppear"));
}

TEST_F(UIModalPresentationTest, APresentedScreenIsKeptByItsPresenterOnly) {
    std::weak_ptr<LoggingScreen> shown = result;
    battle->presentModalViewController(result, false);
    // Drops the fixture's own pointer, so that the presentation is what keeps the screen alive
    // from here on.
    result.reset();
    ASSERT_FALSE(shown.expired());
    battle->dismissModalViewControllerAnimated(true);
    // The slide has to finish before the screen can be expected to be released.
    RunLoop::main().advance(0.3);
    EXPECT_TRUE(shown.expired());
}

TEST_F(UIModalPresentationTest, PresentingOverAPresentationOrAScreenShownElsewhereIsAClearError) {
    battle->presentModalViewController(result, false);
    // Three refusals follow: a presenter that already has a screen over it, a screen that is
    // already presented elsewhere, and a screen presented over itself.
    EXPECT_THROW(battle->presentModalViewController(master, false), NamedException);
    EXPECT_THROW(master->presentModalViewController(result, false), NamedException);
    EXPECT_THROW(master->presentModalViewController(master, false), NamedException);
    // The refused calls must leave the first presentation as it was.
    EXPECT_EQ(battle->modalViewController(), result);
}

// A header made of a screen's view, inside another screen: no appearance calls, yet it can present.
TEST_F(UIModalPresentationTest, ABareChildScreenPresentsWithoutAppearanceCallsOfItsOwn) {
    auto header = screen("Header", log);
    battle->view()->addSubview(header->view());
    // Asking for the header's view has logged its loading, which is not part of what is checked.
    log.clear();

    header->presentModalViewController(master, false);
    // The full list has no "Header" line: the presenter is not told that it disappears, and the
    // dismissal below does not tell it that it reappears.
    EXPECT_THAT(log, ElementsAre("Master loadView", "Master viewDidLoad", "Master viewWillAppear",
                                 "Master viewDidAppear"));
    EXPECT_TRUE(inWindow(master));
    log.clear();
    master->dismissModalViewControllerAnimated(false);
    EXPECT_THAT(log, ElementsAre("Master viewWillDisappear", "Master viewDidDisappear"));
}

}  // namespace
