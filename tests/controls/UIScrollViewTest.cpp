/*
 * Scrolls a 400 point high view over 1000 points of content, by touches sent through the window
 * and by offsets set in code. The view reports to a ScrollLog, whose entries are compared in
 * order. Without insets a drag can reach offsets from 0 to 600, the content height less the view
 * height. The main run loop is shared by the whole process, so each test starts by resetting it
 * and switching it to a manual clock, and animations move just when the test advances it. TearDown
 * gives the system clock back.
 */
#include "platform/ui/UIScrollView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/foundation/RunLoop.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIWindow.h"

namespace {

class ScrollLog : public UIScrollViewDelegate {
public:
    void scrollViewDidScroll(UIScrollView& view) override {
        // The offset is cut to a whole number, so entries such as "scroll 20" compare as plain
        // text.
        calls.push_back("scroll " + std::to_string(int(view.contentOffset().y)));
    }
    void scrollViewWillBeginDragging(UIScrollView&) override { calls.push_back("willBeginDragging"); }
    void scrollViewDidEndDragging(UIScrollView&, bool willDecelerate) override {
        calls.push_back(std::string("didEndDragging ") + (willDecelerate ? "YES" : "NO"));
    }
    void scrollViewDidEndScrollingAnimation(UIScrollView&) override { calls.push_back("didEndAnimation"); }
    std::vector<std::string> calls;
};

class ScrollViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The run loop and application are reset before the window is made, so nothing scheduled
        // or registered by an earlier test reaches this one.
        RunLoop::main().reset();
        RunLoop::main().useManualClock();
        UIApplication::resetForTests();
        window = std::make_shared<UIWindow>();
        window->makeKeyAndVisible();
        // The view starts 20 points down the window, so window and content positions differ by 20
        // even at offset zero.
        scroll = std::make_shared<UIScrollView>(CGRectMake(0, 20, 320, 400));
        scroll->setContentSize(CGSizeMake(320, 1000));
        scroll->setDelegate(log);
        window->addSubview(scroll);
    }
    void TearDown() override {
        RunLoop::main().reset();
        RunLoop::main().useSystemClock();
    }
    void drag(CGPoint from, CGPoint to) {
        window->beginTouch(from);
        // Passing through the midpoint gives the view a move on which to begin dragging before the
        // last one arrives.
        window->moveTouch(CGPointMake((from.x + to.x) / 2, (from.y + to.y) / 2));
        window->moveTouch(to);
        window->endTouch(to);
    }

    std::shared_ptr<UIWindow> window;
    std::shared_ptr<UIScrollView> scroll;
    std::shared_ptr<ScrollLog> log = std::make_shared<ScrollLog>();
};

TEST_F(ScrollViewTest, SubviewsMoveWithTheOffsetAndTouchesFindThemThere) {
    auto row = std::make_shared<UIView>(CGRectMake(0, 500, 320, 44));
    scroll->addSubview(row);
    scroll->setContentOffset(CGPointMake(0, 450));
    EXPECT_EQ(scroll->bounds().origin, CGPointMake(0, 450));
    // The row's window position is 500 - 450 + 20 = 70. It covers y 70 to 114, so the touch at 80
    // finds it.
    EXPECT_EQ(row->convertPointToView(CGPointZero, nullptr), CGPointMake(0, 70));
    EXPECT_EQ(window->hitTest(CGPointMake(10, 80), nullptr), row);
}

struct DragCase {
    const char* what;
    CGPoint startOffset;
    double fingerDy;
    double expectedY;
};
// The finger's distance is subtracted from the offset: 300 with the finger 100 down gives 200.
// From 500 with the finger 300 up it would be 800, which is held at 600.
const DragCase kDragCases[] = {
    {"drag up moves the content up", {0, 0}, -150, 150},
    {"drag down at the top stays at the top", {0, 0}, 120, 0},
    {"drag up past the end stops at the end", {0, 500}, -300, 600},
    {"drag down within the content", {0, 300}, 100, 200},
};

TEST_F(ScrollViewTest, DraggingMovesTheContentWithinItsEdges) {
    for (const auto& c : kDragCases) {
        scroll->setContentOffset(c.startOffset);
        drag(CGPointMake(160, 250), CGPointMake(160, 250 + c.fingerDy));
        EXPECT_EQ(scroll->contentOffset(), CGPointMake(0, c.expectedY)) << c.what;
    }
}

TEST_F(ScrollViewTest, InsetsWidenTheDraggableRangeAndSmallContentStaysAtTheTop) {
    // The top inset lowers the smallest offset to -30, and the bottom one raises the largest to
    // 600 + 20 = 620.
    scroll->setContentInset(UIEdgeInsetsMake(30, 0, 20, 0));
    drag(CGPointMake(160, 100), CGPointMake(160, 300));
    EXPECT_EQ(scroll->contentOffset().y, -30);
    // One drag of 379 gets from -30 to just 349. The second would reach 728 and is held at 620.
    drag(CGPointMake(160, 400), CGPointMake(160, 21));
    drag(CGPointMake(160, 400), CGPointMake(160, 21));
    EXPECT_EQ(scroll->contentOffset().y, 620);

    scroll->setContentInset(UIEdgeInsetsZero);
    // With content shorter than the view, the largest offset would fall below the smallest. The
    // top wins, so even an upward drag brings the offset from 620 back to 0.
    scroll->setContentSize(CGSizeMake(320, 100));
    drag(CGPointMake(160, 400), CGPointMake(160, 100));
    EXPECT_EQ(scroll->contentOffset().y, 0);
}

TEST_F(ScrollViewTest, ADragTellsTheDelegateInOrderAndATapDoesNot) {
    window->beginTouch(CGPointMake(160, 200));
    // Two points are too few to start a drag, so the touch stays a tap and the delegate hears
    // nothing.
    window->moveTouch(CGPointMake(160, 198));
    window->endTouch(CGPointMake(160, 198));
    EXPECT_TRUE(log->calls.empty());

    window->beginTouch(CGPointMake(160, 200));
    // The distance counts from where the finger came down, so the first report is the full 20. The
    // start of dragging is told before any scrolling.
    window->moveTouch(CGPointMake(160, 180));
    EXPECT_TRUE(scroll->isDragging());
    window->moveTouch(CGPointMake(160, 150));
    window->endTouch(CGPointMake(160, 150));
    EXPECT_FALSE(scroll->isDragging());
    const std::vector<std::string> expected{"willBeginDragging", "scroll 20", "scroll 50",
                                            "didEndDragging NO"};
    EXPECT_EQ(log->calls, expected);
}

TEST_F(ScrollViewTest, AnAnimatedOffsetMovesByStepsOnTheClockAndReportsItsArrival) {
    scroll->setContentOffset(CGPointMake(0, 300), true);
    EXPECT_EQ(scroll->contentOffset().y, 0);
    RunLoop::main().advance(UIScrollView::kScrollAnimationDuration / 2);
    const double halfway = scroll->contentOffset().y;
    EXPECT_GT(halfway, 150);  // eases out: more than half the way in half the time
    EXPECT_LT(halfway, 300);
    // Goes half a duration past the end: the offset must stop at exactly 300 and the arrival be
    // told once, after the last scroll.
    RunLoop::main().advance(UIScrollView::kScrollAnimationDuration);
    EXPECT_EQ(scroll->contentOffset().y, 300);
    ASSERT_FALSE(log->calls.empty());
    EXPECT_EQ(log->calls.back(), "didEndAnimation");
    EXPECT_EQ(std::count(log->calls.begin(), log->calls.end(), "didEndAnimation"), 1);
}

TEST_F(ScrollViewTest, AnOffsetByCodeStopsARunningAnimation) {
    scroll->setContentOffset(CGPointMake(0, 300), true);
    RunLoop::main().advance(0.05);
    // Setting the offset directly must cancel the pending steps. Otherwise the second that follows
    // would carry the content on to 300 and report an arrival.
    scroll->setContentOffset(CGPointMake(0, 10));
    RunLoop::main().advance(1);
    EXPECT_EQ(scroll->contentOffset().y, 10);
    EXPECT_EQ(std::count(log->calls.begin(), log->calls.end(), "didEndAnimation"), 0);
    EXPECT_EQ(RunLoop::main().scheduledCount(), 0u);
}

TEST_F(ScrollViewTest, AnOffsetByCodeIsTakenAsGiven) {
    // Past the 600 a drag may reach: the edges hold fingers, not code.
    scroll->setContentOffset(CGPointMake(0, 2000));
    EXPECT_EQ(scroll->contentOffset().y, 2000);
}

// The scrolling tab strip's case: a row of buttons wider than the strip.
TEST_F(ScrollViewTest, ADragThatStartsOnAButtonMovesTheContentAndPressesNothing) {
    scroll->setContentSize(CGSizeMake(320, 1000));
    auto button = UIButton::buttonWithType(UIButtonType::custom);
    button->setFrame(CGRectMake(0, 100, 320, 60));
    int presses = 0, cancels = 0;
    button->addTarget(UIControlAction::forTarget(button, [&](UIControl&) { ++presses; }),
                      UIControlEventTouchUpInside);
    button->addTarget(UIControlAction::forTarget(button, [&](UIControl&) { ++cancels; }),
                      UIControlEventTouchCancel);
    scroll->addSubview(button);

    // At offset zero the button covers y 120 to 180 in the window, so the finger comes down on it.
    // Once the drag begins, the button's touch is cancelled and so no press is sent at the end.
    drag(CGPointMake(160, 150), CGPointMake(160, 90));
    EXPECT_EQ(scroll->contentOffset().y, 60);  // the whole way, counted from where the finger came down
    EXPECT_EQ(presses, 0);
    EXPECT_EQ(cancels, 1);
    EXPECT_FALSE(button->isHighlighted());

    // Worked out after the scroll, because the button has moved: 100 + 30 - 60 + 20 puts the point
    // at y 90.
    const CGPoint onButton = button->convertPointToView(CGPointMake(160, 30), nullptr);
    window->beginTouch(onButton);
    window->endTouch(onButton);
    EXPECT_EQ(presses, 1);

    scroll->setContentSize(CGSizeMake(320, 100));  // nothing to scroll: the button keeps its touch
    // Puts the button back at 120 to 180, so both ends of the short drag, 150 and 140, lie on it
    // and the release is a press.
    scroll->setContentOffset(CGPointZero);
    drag(CGPointMake(160, 150), CGPointMake(160, 140));
    EXPECT_EQ(presses, 2);
}

}  // namespace
