/*
 * Checks animation blocks: changes made to a view between beginAnimations and commitAnimations
 * reach its model at once, while the screen moves there over the block's duration. The open block
 * is static state of UIView, so its settings must be made between those two calls. The tests
 * advance the manual clock, read the view's presentation layer, and compare the listener's log of
 * start and stop calls, each stamped with the seconds since the test's clock began.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AnimationTestSupport.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIView.h"

namespace {

// The delegate of the blocks: notes every call with the clock's time.
class BlockListener {
public:
    void willStart(const std::string& name, void*) { calls.push_back("start " + name + at()); }
    void didStop(const std::string& name, bool finished, void* context) {
        calls.push_back("stop " + name + (finished ? " finished" : " interrupted") + at());
        lastContext = context;
    }
    // Six decimals cut to four characters leave two of them, as in "0.50" from 0.500000. This
    // holds for times from 0 to under 10 seconds, and it cuts off instead of rounding.
    std::string at() const { return " @" + std::to_string(RunLoop::main().now() - 1000.0).substr(0, 4); }
    std::vector<std::string> calls;
    void* lastContext = nullptr;
};

class UIViewAnimationTest : public ManualClockTest {
protected:
    void TearDown() override {
        UIApplication::resetForTests();
        // This override replaces the base fixture's, so it has to be called here, or the run loop
        // would be left on the manual clock.
        ManualClockTest::TearDown();
    }
    // Opens a block and leaves it open: the caller makes its changes and any further settings,
    // then has to commit it. The curve is linear so that half the time means half the change.
    void begin(const std::string& name, double duration, void* context = nullptr) {
        UIView::beginAnimations(name, context);
        UIView::setAnimationDuration(duration);
        UIView::setAnimationCurve(UIViewAnimationCurve::linear);
        UIView::setAnimationWillStartSelector(
            TargetAction<const std::string&, void*>::make(listener, &BlockListener::willStart));
        UIView::setAnimationDidStopSelector(
            TargetAction<const std::string&, bool, void*>::make(listener, &BlockListener::didStop));
    }
    double shownAlpha() const { return view->layer()->presentationLayer().opacity; }

    std::shared_ptr<UIView> view = std::make_shared<UIView>(CGRectMake(0, 0, 100, 100));
    std::shared_ptr<BlockListener> listener = std::make_shared<BlockListener>();
};

TEST_F(UIViewAnimationTest, TheModelChangesAtOnceAndTheScreenFollowsFromWhereTheViewWas) {
    int context = 0;
    begin("fade", 0.5, &context);
    view->setAlpha(0);
    view->setCenter({150, 50});
    UIView::commitAnimations();
    EXPECT_EQ(view->alpha(), 0);
    EXPECT_EQ(view->center(), CGPointMake(150, 50));
    // Committed but with no time passed, the screen still shows the old alpha although the model
    // already says 0.
    EXPECT_EQ(shownAlpha(), 1);

    advance(0.25);
    EXPECT_NEAR(shownAlpha(), 0.5, 1e-9);
    // The centre of a 100 by 100 view at the origin is at x 50, so halfway to 150 is 100.
    EXPECT_NEAR(view->layer()->presentationLayer().position.x, 100, 1e-9);
    advance(0.25);
    EXPECT_EQ(listener->calls, (std::vector<std::string>{"start fade @0.00", "stop fade finished @0.50"}));
    // The context pointer comes back to the stop call as it was given to the block.
    EXPECT_EQ(listener->lastContext, &context);
    EXPECT_EQ(shownAlpha(), 0);
    EXPECT_TRUE(view->layer()->animationKeys().empty());
}

TEST_F(UIViewAnimationTest, ADelayedBlockShowsTheOldValueUntilItStarts) {
    begin("later", 0.5);
    UIView::setAnimationDelay(0.5);
    view->setTransform(CGAffineTransformMakeScale(2, 2));
    UIView::commitAnimations();
    advance(0.25);
    // The model's scale is already 2, so the delayed animation has to cover the wait with the old
    // value, or the view would jump ahead of its own animation.
    EXPECT_EQ(view->layer()->presentationLayer().transform.a, 1);
    advance(0.5);
    // 0.75 seconds after the commit, less the 0.5 of delay, is half of the duration: 1 + 1 / 2 =
    // 1.5.
    EXPECT_NEAR(view->layer()->presentationLayer().transform.a, 1.5, 1e-9);
    advance(0.25);
    EXPECT_EQ(listener->calls, (std::vector<std::string>{"start later @0.50", "stop later finished @1.00"}));
}

TEST_F(UIViewAnimationTest, ABlockCutShortByAnotherReportsItWasInterrupted) {
    for (bool fromCurrentState : {false, true}) {
        listener->calls.clear();
        view->setAlpha(1);
        begin("out", 1);
        view->setAlpha(0);
        UIView::commitAnimations();
        advance(0.5);
        begin("in", 1);
        UIView::setAnimationBeginsFromCurrentState(fromCurrentState);
        view->setAlpha(1);
        UIView::commitAnimations();
        // Delivers the interruption of "out" and the start of "in" without moving time, so the
        // alpha read next is where "in" starts from.
        advance(0);
        // From the model (where "out" was going) or from what the screen shows.
        EXPECT_NEAR(shownAlpha(), fromCurrentState ? 0.5 : 0.0, 1e-9);
        advance(1);
        const std::vector<std::string> expected = {"start out @0.00", "stop out interrupted @0.50",
                                                   "start in @0.50", "stop in finished @1.50"};
        EXPECT_EQ(listener->calls, expected) << "from current state: " << fromCurrentState;
        // Sets the clock back so the second round gives the same times as the first. By now both
        // blocks have ended, so nothing is left running on the old time.
        RunLoop::main().useManualClock(1000.0);
    }
}

TEST_F(UIViewAnimationTest, NestedBlocksReportOnTheirOwnAndTheInnerOneTakesTheOutersSettings) {
    begin("outer", 1);
    view->setFrame(CGRectMake(0, 0, 200, 100));
    // The inner block sets neither duration nor curve and takes both from the outer one. The
    // selectors are not passed down: it names its own stop, and no start is logged for it.
    UIView::beginAnimations("inner", nullptr);
    UIView::setAnimationDidStopSelector(
        TargetAction<const std::string&, bool, void*>::make(listener, &BlockListener::didStop));
    view->setAlpha(0);
    UIView::commitAnimations();
    UIView::commitAnimations();

    advance(0.5);
    EXPECT_NEAR(shownAlpha(), 0.5, 1e-9) << "the inner block runs for the outer block's second, linearly";
    EXPECT_NEAR(view->layer()->presentationLayer().bounds.size.width, 150, 1e-9);
    // Widening the frame from 100 to 200 moves the centre from x 50 to 100, so halfway it is at 75
    // while the width is 150.
    EXPECT_NEAR(view->layer()->presentationLayer().position.x, 75, 1e-9);
    advance(0.5);
    // Both blocks end at the same moment, and the inner one reports before the outer.
    EXPECT_EQ(listener->calls, (std::vector<std::string>{"start outer @0.00", "stop inner finished @1.00",
                                                         "stop outer finished @1.00"}));
}

TEST_F(UIViewAnimationTest, ABlockThatChangesNothingStillReports) {
    begin("nothing", 1);
    // Setting the value it already has gives the block nothing to animate, so there is no
    // animation whose start and stop could trigger the calls.
    view->setAlpha(view->alpha());
    UIView::commitAnimations();
    EXPECT_TRUE(listener->calls.empty());
    advance(0);
    // Start and stop both come on the next pass, not from inside the commit, and without waiting
    // out the block's second.
    EXPECT_EQ(listener->calls,
              (std::vector<std::string>{"start nothing @0.00", "stop nothing finished @0.00"}));
}

TEST_F(UIViewAnimationTest, OutsideABlockChangesAreImmediate) {
    view->setAlpha(0.25);
    UIView::commitAnimations();  // without a begin: nothing to commit
    // No time has been advanced: outside a block the change shows at once and adds no animation to
    // the layer.
    EXPECT_EQ(shownAlpha(), 0.25);
    EXPECT_TRUE(view->layer()->animationKeys().empty());
}

}  // namespace
