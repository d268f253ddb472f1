/*
 * Checks who receives touches and typed text. Touches enter through the window, which hit-tests
 * them to a view; a view that does not handle a call passes it along nextResponder(). Text also
 * enters through the window but goes to the single current first responder, wherever that is. The
 * small classes here record what reaches them, and the application is reset after each test
 * because it stands at the end of the chain and outlives the windows.
 */
#include "platform/ui/UIResponder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/UIApplication.h"
#include "platform/ui/UIEvent.h"
#include "platform/ui/UITouch.h"
#include "platform/ui/UIWindow.h"

namespace {

// Writes down every touch call it gets, with the touch's place in its own coordinates.
class TouchLog : public UIView {
public:
    // The log is held by reference and shared between views, so their calls appear in the order
    // they happened. It has to outlive the views.
    TouchLog(std::string name, const CGRect& frame, std::vector<std::string>& log, bool handles)
        : UIView(frame), name_(std::move(name)), log_(log), handles_(handles) {}

    void touchesBegan(const UITouchSet& touches, UIEvent* event) override { note("began", touches, event); }
    void touchesMoved(const UITouchSet& touches, UIEvent* event) override { note("moved", touches, event); }
    void touchesEnded(const UITouchSet& touches, UIEvent* event) override { note("ended", touches, event); }
    void touchesCancelled(const UITouchSet& touches, UIEvent* event) override {
        note("cancelled", touches, event);
    }

private:
    void note(const char* phase, const UITouchSet& touches, UIEvent* event) {
        // The touch is asked for its place in this view, so one touch is logged with different
        // numbers by a child and its parent.
        const CGPoint p = touches.front()->locationInView(this);
        log_.push_back(name_ + " " + phase + " " + std::to_string(int(p.x)) + "," + std::to_string(int(p.y)));
        // The log entry comes first, so a view that passes the call on still shows up, ahead of
        // the one that gets it next. The UIView versions below send the call up the chain.
        if (handles_) return;
        if (std::string(phase) == "began") UIView::touchesBegan(touches, event);
        if (std::string(phase) == "moved") UIView::touchesMoved(touches, event);
        if (std::string(phase) == "ended") UIView::touchesEnded(touches, event);
        if (std::string(phase) == "cancelled") UIView::touchesCancelled(touches, event);
    }
    std::string name_;
    std::vector<std::string>& log_;
    bool handles_;
};

class ResponderManager : public UIResponder {
public:
    std::shared_ptr<UIResponder> nextResponder() const override { return next.lock(); }
    // Weak, so the manager does not keep the next responder alive; nextResponder() gives null once
    // that has gone.
    std::weak_ptr<UIResponder> next;
};

class TextTaker : public UIView {
public:
    bool canBecomeFirstResponder() const override { return true; }
    // Turning holdsOn on makes this view refuse to give up focus, which also blocks any other view
    // from taking it.
    bool canResignFirstResponder() const override { return !holdsOn; }
    void insertText(const std::string& text) override { this->text += text; }
    void deleteBackward() override {
        // Calling pop_back on an empty string is undefined, so deleting with no text does nothing.
        if (!text.empty()) text.pop_back();
    }
    std::string text;
    bool holdsOn = false;
};

class UIResponderTest : public ::testing::Test {
protected:
    void TearDown() override { UIApplication::resetForTests(); }
    std::vector<std::string> log;
};

TEST_F(UIResponderTest, TheChainGoesThroughTheViewsManagerThenSuperviewWindowAndApplication) {
    auto window = std::make_shared<UIWindow>();
    auto outer = std::make_shared<UIView>(), inner = std::make_shared<UIView>();
    window->addSubview(outer);
    outer->addSubview(inner);
    auto manager = std::make_shared<ResponderManager>();
    // The manager's next is the window and not the outer view, so the chain after the manager is
    // whatever the manager says it is.
    manager->next = window;
    inner->setViewDelegate(manager);

    EXPECT_EQ(inner->nextResponder(), manager);
    EXPECT_EQ(outer->nextResponder(), window);
    EXPECT_EQ(window->nextResponder(), UIApplication::sharedApplication());
    EXPECT_EQ(UIApplication::sharedApplication()->nextResponder(), nullptr);
    // The view does not own its manager. With the last owner gone, the inner view's next responder
    // is its superview again.
    manager.reset();
    EXPECT_EQ(inner->nextResponder(), outer) << "a manager that has gone no longer stands in the chain";
}

TEST_F(UIResponderTest, ATouchStaysWithTheViewItBeganInAndUnhandledCallsGoUpTheChain) {
    auto window = std::make_shared<UIWindow>();
    window->makeKeyAndVisible();
    auto parent = std::make_shared<TouchLog>("parent", CGRectMake(0, 100, 200, 200), log, true);
    auto child = std::make_shared<TouchLog>("child", CGRectMake(10, 10, 50, 50), log, false);
    window->addSubview(parent);
    parent->addSubview(child);

    // The parent's frame starts at (0, 100), so (20, 120) in the window is (20, 20) there. The
    // child starts at (10, 10) inside the parent, which makes it (10, 10) in the child.
    auto touch = window->beginTouch({20, 120});
    EXPECT_EQ(touch->view(), child);
    window->moveTouch({300, 400});  // far outside the child
    // The previous location is the one before the latest move, here still the place where the
    // touch began.
    EXPECT_EQ(touch->previousLocationInView(child.get()), CGPointMake(10, 10));
    window->endTouch({300, 400});
    EXPECT_EQ(touch->phase(), UITouchPhase::ended);
    // The child keeps getting the touch after it has left its frame: (300, 400) in the window is
    // (300, 300) in the parent and (290, 290) in the child. Each call is logged by both because
    // the child does not handle it.
    const std::vector<std::string> expected = {
        "child began 10,10",    "parent began 20,20",  "child moved 290,290",
        "parent moved 300,300", "child ended 290,290", "parent ended 300,300",
    };
    EXPECT_EQ(log, expected);

    log.clear();
    window->beginTouch({20, 120});
    window->cancelTouch();
    // A cancelled touch is reported at its last known place and climbs the chain like the other
    // calls.
    EXPECT_EQ(log.back(), "parent cancelled 20,20");
    log.clear();
    window->beginTouch({400, 10});  // outside everything
    window->endTouch({400, 10});
    EXPECT_TRUE(log.empty());
}

// The walking pet takes its target from the event in its own hit test.
class TargetFromHitTest : public UIView {
public:
    using UIView::UIView;
    std::shared_ptr<UIView> hitTest(CGPoint point, UIEvent* event) override {
        // The event may be null or carry no touches, and front() on an empty set is undefined, so
        // both are checked first.
        if (pointInside(point, event) && event && !event->allTouches().empty()) {
            target = event->allTouches().front()->locationInView(this);
        }
        return UIView::hitTest(point, event);
    }
    // Starts at a point that cannot come from a touch inside the view, so a hit test that never
    // saw one is noticed.
    CGPoint target{-1, -1};
};

TEST_F(UIResponderTest, AHitTestSeesTheTouchOfTheEventBeingDelivered) {
    auto window = std::make_shared<UIWindow>();
    window->makeKeyAndVisible();
    auto area = std::make_shared<TargetFromHitTest>(CGRectMake(0, 50, 320, 180));
    window->addSubview(area);
    window->beginTouch({100, 80});
    // The area begins 50 points down, so 80 in the window is 30 in the view. The touch has to be
    // in the event before the hit test runs, or the target would still be (-1, -1).
    EXPECT_EQ(area->target, CGPointMake(100, 30));
}

TEST_F(UIResponderTest, OneFirstResponderTakesTheTypedText) {
    auto window = std::make_shared<UIWindow>();
    auto first = std::make_shared<TextTaker>(), second = std::make_shared<TextTaker>();
    auto plain = std::make_shared<UIView>();
    window->addSubview(first);
    // A plain view does not accept focus unless it overrides canBecomeFirstResponder().
    EXPECT_FALSE(plain->becomeFirstResponder());

    EXPECT_TRUE(first->becomeFirstResponder());
    window->sendText("ab");
    window->sendDeleteBackward();
    window->sendText("c");
    // "ab" loses its last letter and gains "c".
    EXPECT_EQ(first->text, "ac");

    // A field that is not yet in a window may take focus (an alert's field does, before it shows).
    EXPECT_TRUE(second->becomeFirstResponder());
    EXPECT_FALSE(first->isFirstResponder());
    // The window passes text to the current first responder even when that view is not among its
    // subviews.
    window->sendText("x");
    EXPECT_EQ(second->text, "x");

    second->holdsOn = true;
    // Taking focus asks the current holder to resign first. When it refuses, the call fails and
    // focus stays where it was.
    EXPECT_FALSE(first->becomeFirstResponder()) << "the current one refuses to let go";
    EXPECT_TRUE(second->isFirstResponder());
    second->holdsOn = false;
    EXPECT_TRUE(second->resignFirstResponder());
    EXPECT_EQ(UIResponder::currentFirstResponder(), nullptr);
    window->sendText("lost");
    // With no first responder the typed text is dropped: the two fields still hold "ac" and "x".
    EXPECT_EQ(first->text + second->text, "acx");
}

}  // namespace
