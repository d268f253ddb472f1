// Controls as their owners use them: actions per event sent by touches, states shown per state.
#include "platform/ui/UIButton.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ControlsTestSupport.h"

namespace {

// Each handler appends one entry to the same vector, so a single comparison checks which actions
// ran, how often and in what order.
class ActionLog {
public:
    void buttonPressed(UIControl& sender) { calls.push_back("pressed " + std::to_string(sender.tag())); }
    void touchedDown(UIControl&) { calls.push_back("down"); }
    void letGoOutside(UIControl&) { calls.push_back("outside"); }
    std::vector<std::string> calls;
};

class ButtonTest : public WindowTest {
protected:
    // The base SetUp has to run first, because the window it leaves behind takes the button. The
    // frame covers x 100 to 200 and y 100 to 140 in the window, so the touches at (150, 120) hit
    // its exact middle.
    void SetUp() override {
        WindowTest::SetUp();
        button = UIButton::buttonWithType(UIButtonType::custom);
        button->setFrame(CGRectMake(100, 100, 100, 40));
        button->setTag(7);
        window->addSubview(button);
    }
    // The events argument is a mask: one call can tie a method to several events, and the method
    // then runs once for each of them that is sent.
    void listen(UIControlEvents events, void (ActionLog::*method)(UIControl&)) {
        button->addTarget(UIControlAction::make(log, method), events);
    }

    std::shared_ptr<UIButton> button;
    std::shared_ptr<ActionLog> log = std::make_shared<ActionLog>();
};

TEST_F(ButtonTest, TouchesSendTheActionsOfTheirEventsInTheOrderAdded) {
    listen(UIControlEventTouchUpInside, &ActionLog::buttonPressed);
    // Tied to two events, so "down" shows up twice in one press. On release it comes after
    // "pressed 7", because that action was added first.
    listen(UIControlEventTouchDown | UIControlEventTouchUpInside, &ActionLog::touchedDown);
    listen(UIControlEventTouchUpOutside, &ActionLog::letGoOutside);

    window->beginTouch(CGPointMake(150, 120));
    EXPECT_TRUE(button->isHighlighted());
    window->endTouch(CGPointMake(150, 120));
    EXPECT_FALSE(button->isHighlighted());
    EXPECT_EQ(log->calls, (std::vector<std::string>{"down", "pressed 7", "down"}));

    log->calls.clear();
    window->beginTouch(CGPointMake(150, 120));
    // The bottom edge is at 140, so 400 is 260 points below it: far enough to drop the highlight
    // and turn the release into a touch up outside.
    window->moveTouch(CGPointMake(150, 400));
    EXPECT_FALSE(button->isHighlighted());
    window->endTouch(CGPointMake(150, 400));
    EXPECT_EQ(log->calls, (std::vector<std::string>{"down", "outside"}));
}

TEST_F(ButtonTest, AFingerThatWandersALittleOutsideStillPresses) {
    listen(UIControlEventTouchUpInside, &ActionLog::buttonPressed);
    window->beginTouch(CGPointMake(150, 120));
    // 180 is 40 points below the bottom edge, still close enough to keep the highlight and count
    // as inside on release.
    window->moveTouch(CGPointMake(150, 180));
    EXPECT_TRUE(button->isHighlighted());
    window->endTouch(CGPointMake(150, 180));
    EXPECT_EQ(log->calls, (std::vector<std::string>{"pressed 7"}));
}

TEST_F(ButtonTest, RemovingEveryTargetLeavesOnlyTheActionsAddedAfterwards) {
    listen(UIControlEventTouchUpInside, &ActionLog::touchedDown);
    auto other = std::make_shared<ActionLog>();
    button->addTarget(UIControlAction::make(other, &ActionLog::touchedDown), UIControlEventTouchUpInside);
    // A null target matches every target, so this must clear both logs' actions. A survivor would
    // leave a "down" in one of the two logs.
    button->removeTarget(nullptr, UIControlEventAllEvents);
    listen(UIControlEventTouchUpInside, &ActionLog::buttonPressed);
    tap(CGPointMake(150, 120));
    EXPECT_EQ(log->calls, (std::vector<std::string>{"pressed 7"}));
    EXPECT_TRUE(other->calls.empty());

    // Naming the target removes the one action left, and the mask of events with actions falls
    // back to zero.
    button->removeTarget(log.get(), UIControlEventTouchUpInside);
    EXPECT_EQ(button->allControlEvents(), 0u);
}

TEST_F(ButtonTest, ADisabledButtonLetsTheTouchThroughToWhatLiesBehind) {
    listen(UIControlEventAllTouchEvents, &ActionLog::buttonPressed);
    button->setEnabled(false);
    // The hit test skips the disabled button and finds the window behind it, so the tap that
    // follows sends none of the touch events listened for.
    EXPECT_EQ(window->hitTest(CGPointMake(150, 120), nullptr), window);
    tap(CGPointMake(150, 120));
    EXPECT_TRUE(log->calls.empty());
}

TEST_F(ButtonTest, AnActionMayTakeItsButtonAway) {
    auto owner = std::make_shared<int>(0);
    // The first action drops the fixture's reference and the second takes the button out of its
    // superview, both while the button is still sending. The control has to stay alive until its
    // actions have run, and must be gone once the tap is over.
    button->addTarget(UIControlAction::forTarget(owner, [this](UIControl&) { button.reset(); }),
                      UIControlEventTouchUpInside);
    // Taken before the tap, since the button member is null afterwards.
    std::weak_ptr<UIButton> weak = button;
    button->addTarget(
        UIControlAction::forTarget(owner, [](UIControl& sender) { sender.removeFromSuperview(); }),
        UIControlEventTouchUpInside);
    tap(CGPointMake(150, 120));
    EXPECT_TRUE(weak.expired());
}

struct StateCase {
    const char* what;
    bool enabled, selected, highlighted;
    const char* title;
};
const StateCase kTitleCases[] = {
    {"normal", true, false, false, "Fight"},
    {"highlighted has its own", true, false, true, "Fighting"},
    {"disabled falls back on normal", false, false, false, "Fight"},
    {"selected has its own", true, true, false, "Chosen"},
    {"selected and highlighted falls back on selected", true, true, true, "Chosen"},
};

TEST_F(ButtonTest, EachStateShowsItsOwnValueOrTheNormalOne) {
    button->setTitle("Fight", UIControlStateNormal);
    button->setTitle("Fighting", UIControlStateHighlighted);
    button->setTitle("Chosen", UIControlStateSelected);
    button->setTitleColor(UIColor::redColor(), UIControlStateHighlighted);
    for (const auto& c : kTitleCases) {
        // Each case sets all three flags, so no state carries over from the case before.
        button->setEnabled(c.enabled);
        button->setSelected(c.selected);
        button->setHighlighted(c.highlighted);
        EXPECT_EQ(button->currentTitle(), c.title) << c.what;
        EXPECT_EQ(button->titleLabel()->text(), c.title) << c.what;
        // Title and colour fall back separately. Selected and highlighted together have no value
        // of their own: the title comes from selected ("Chosen"), while the colour, set just for
        // highlighted, is still red.
        const bool red = c.highlighted;
        EXPECT_EQ(button->titleLabel()->textColor(), red ? UIColor::redColor() : UIColor::whiteColor())
            << c.what;
    }
    EXPECT_EQ(button->titleForState(UIControlStateNormal), "Fight");
    // With no title ever set the answer is an absent value, not an empty string.
    EXPECT_EQ(UIButton().titleForState(UIControlStateNormal), std::nullopt);
}

TEST_F(ButtonTest, TheTitleIsDrawnCentredByItsLabelInsideTheButton) {
    button->setTitle("Go", UIControlStateNormal);
    button->setTitleColor(UIColor::blackColor(), UIControlStateNormal);
    const CGRect ink = inkBox(*pictureOf(*button));
    EXPECT_EQ(button->titleLabel()->superview(), button);
    // Guards the centre checks: a picture with hardly any ink must not pass. The picture uses the
    // button's own coordinates, so the middle of 100 by 40 is (50, 20).
    EXPECT_GT(ink.width(), 10);
    EXPECT_NEAR(ink.midX(), 50, 2);
    EXPECT_NEAR(ink.midY(), 20, 3);
}

}  // namespace
