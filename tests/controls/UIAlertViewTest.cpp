// Alerts as the game uses them: buttons in the platform's order, the delegate's calls in the platform's
// order, alerts waiting their turn, and the one-line entry alert with its text field.
#include "platform/ui/UIAlertView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ControlsTestSupport.h"
#include "platform/ui/UIActionSheet.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UITextField.h"

namespace {

// Tests alerts and one action sheet by pressing their buttons at real points in the window and
// comparing the delegate's calls. The log object records calls as text, can move an alert before
// it appears, and copies out what was typed when a button is clicked. Panels are shared by the
// whole application: one is visible and later ones wait in a queue, so tests also look at that
// shared state. The fixture resets the application around each test, which keeps alerts from
// leaking into the next.
constexpr int kCodeFieldTag = 77;

// Acts as delegate for both alerts and sheets. The two clickedButtonAtIndex overloads differ in
// their first parameter, and the sheet's entries carry their own prefix so the two cannot be
// confused.
class AlertLog : public UIAlertViewDelegate, public UIActionSheetDelegate {
public:
    void willPresentAlertView(UIAlertView& alert) override {
        note("willPresent", alert);
        // While unset, the alert stays where it was placed. With a value, its top edge moves there
        // before it appears.
        if (liftsTo) {
            CGRect frame = alert.frame();
            frame.origin.y = *liftsTo;
            alert.setFrame(frame);
        }
    }
    void didPresentAlertView(UIAlertView& alert) override { note("didPresent", alert); }
    void clickedButtonAtIndex(UIAlertView& alert, int index) override {
        note("clicked " + std::to_string(index), alert);
        // Alerts without a text field under this tag leave the typed text as it was, so the same
        // log serves plain alerts too.
        if (auto field = std::dynamic_pointer_cast<UITextField>(alert.viewWithTag(kCodeFieldTag))) {
            typed = field->text();
        }
    }
    void willDismissWithButtonIndex(UIAlertView& alert, int index) override {
        note("willDismiss " + std::to_string(index), alert);
    }
    void didDismissWithButtonIndex(UIAlertView& alert, int index) override {
        note("didDismiss " + std::to_string(index), alert);
    }
    void clickedButtonAtIndex(UIActionSheet&, int index) override {
        calls.push_back("sheet clicked " + std::to_string(index));
    }

    std::vector<std::string> calls;
    std::optional<double> liftsTo;
    std::string typed;

private:
    // Puts the alert's title in front, as in Sell clicked 2, so calls from several alerts can be
    // told apart in one list.
    void note(const std::string& call, UIAlertView& alert) { calls.push_back(alert.title() + " " + call); }
};

class AlertTest : public WindowTest {
protected:
    // Where a person would put a finger to press the button with this title.
    void tapButton(UIModalPanel& panel, const std::string& title) {
        // There is no point when the panel lacks such a button or is not on screen yet, and the
        // check below then reports the title that was sought.
        const auto point = panel.tapPointOfButtonWithTitle(title);
        ASSERT_TRUE(point) << title;
        tap(*point);
    }
    std::shared_ptr<AlertLog> log = std::make_shared<AlertLog>();
};

TEST_F(AlertTest, ButtonsComeCancelFirstAndATapTellsTheDelegateInThePlatformsOrder) {
    auto alert = UIAlertView::create("Sell", "Sell your sword?", log, "Cancel", {"Sell"});
    // Cancel holds 0 and the first Sell 1, so a button added later gets the next index, 2.
    EXPECT_EQ(alert->addButtonWithTitle("Sell all"), 2);
    EXPECT_EQ(alert->cancelButtonIndex(), 0);
    EXPECT_EQ(alert->buttonTitleAtIndex(1), "Sell");
    // A weak pointer watches the alert without keeping it alive, so the test can see who owns it.
    std::weak_ptr<UIAlertView> shown = alert;
    alert->show();
    alert.reset();  // the application keeps it while it shows

    ASSERT_FALSE(shown.expired());
    EXPECT_TRUE(shown.lock()->isVisible());
    EXPECT_EQ(shown.lock()->window(), window);
    tapButton(*shown.lock(), "Sell all");
    const std::vector<std::string> expected{"Sell willPresent", "Sell didPresent", "Sell clicked 2",
                                            "Sell willDismiss 2", "Sell didDismiss 2"};
    EXPECT_EQ(log->calls, expected);
    // Nothing may hold on to the alert after its dismissal, neither the application nor the log.
    EXPECT_TRUE(shown.expired());
    EXPECT_EQ(window->subviews().size(), 0u);  // the dimmed backdrop went with it
}

TEST_F(AlertTest, WhileAnAlertShowsTheScreenBehindTakesNoTouch) {
    auto behind = UIButton::buttonWithType(UIButtonType::custom);
    behind->setFrame(CGRectMake(0, 380, 320, 100));
    int presses = 0;
    behind->addTarget(UIControlAction::forTarget(behind, [&](UIControl&) { ++presses; }),
                      UIControlEventTouchUpInside);
    window->addSubview(behind);
    UIAlertView::create("Oops", "Try again", nullptr, "OK")->show();
    // The point lies inside the button behind, which covers y 380 to 480, so without the alert
    // this tap would count as a press.
    tap(CGPointMake(160, 450));
    EXPECT_EQ(presses, 0);
    // A touch outside the alert does not dismiss it either.
    EXPECT_TRUE(UIModalPanel::visiblePanel());
}

TEST_F(AlertTest, AlertsShowOneAtATimeInTheOrderShown) {
    auto first = UIAlertView::create("First", "", log, "OK");
    auto second = UIAlertView::create("Second", "", log, "OK");
    first->show();
    second->show();
    EXPECT_TRUE(first->isVisible());
    EXPECT_FALSE(second->isVisible());
    // The queue counts the waiting alerts and leaves out the visible one.
    EXPECT_EQ(UIModalPanel::waitingPanels().size(), 1u);
    EXPECT_EQ(second->tapPointOfButtonWithTitle("OK"), std::nullopt);  // not on screen yet
    EXPECT_EQ(first->tapPointOfButtonWithTitle("Cancel"), std::nullopt);

    tapButton(*first, "OK");
    // The next alert comes up as part of the first one's dismissal, without any further call to
    // show.
    EXPECT_TRUE(second->isVisible());
    EXPECT_EQ(log->calls.back(), "Second didPresent");
    tapButton(*second, "OK");
    EXPECT_EQ(UIModalPanel::visiblePanel(), nullptr);
}

TEST_F(AlertTest, DismissingByCodeSkipsTheClickAndAWaitingAlertLeavesTheQueue) {
    // Made without a button, so it can be dismissed by code alone.
    auto shown = UIAlertView::create("Loading", "", log, std::nullopt);
    auto waiting = UIAlertView::create("Next", "", log, "OK");
    shown->show();
    waiting->show();
    // The alert never appeared, yet its delegate hears of the dismissal. It must also leave the
    // queue, or it would come up once the visible one goes.
    waiting->dismissWithClickedButtonIndex(0, false);
    // The index belongs to no button and is passed to the delegate as it stands. The expected
    // calls hold no click, since nobody pressed anything.
    shown->dismissWithClickedButtonIndex(5, true);
    shown->dismissWithClickedButtonIndex(5, true);  // only once
    const std::vector<std::string> expected{"Loading willPresent",   "Loading didPresent",
                                            "Next willDismiss 0",    "Next didDismiss 0",
                                            "Loading willDismiss 5", "Loading didDismiss 5"};
    EXPECT_EQ(log->calls, expected);
    EXPECT_EQ(UIModalPanel::visiblePanel(), nullptr);
}

TEST_F(AlertTest, ATextFieldInAnAlertTakesTheTypingAndTheDelegateReadsItByTag) {
    auto alert = UIAlertView::create("Redeem", "Enter your code\n\n\n", log, "Cancel", {"OK"});
    auto field = std::make_shared<UITextField>(CGRectMake(14, 100, 255, 30));
    field->setBorderStyle(UITextBorderStyle::bezel);
    field->setTag(kCodeFieldTag);
    alert->addSubview(field);
    field->becomeFirstResponder();
    // Must be set before show, because the frame is changed in willPresentAlertView.
    log->liftsTo = 50;
    alert->show();

    EXPECT_EQ(alert->frame().origin.y, 50);
    // The field ends at y 130 in the alert, so the top of the OK button may be no higher than
    // that.
    EXPECT_GE(alert->buttonRectAtIndex(1).minY(), field->frame().maxY());  // the blank lines make room
    window->sendText("FERN-42");
    tapButton(*alert, "OK");
    EXPECT_EQ(log->typed, "FERN-42");
    // The dismissal takes the focus from the field, so text sent afterwards no longer reaches it,
    // even though the test still holds the field.
    EXPECT_FALSE(field->isFirstResponder());
    window->sendText("lost");
    EXPECT_EQ(field->text(), "FERN-42");
}

TEST_F(AlertTest, ASheetPutsCancelLastAndTheDestructiveButtonFirst) {
    // The order is Delete at 0, Take at 1 and Cancel at 2, whereas an alert puts its cancel button
    // at 0.
    auto sheet =
        std::make_shared<UIActionSheet>("Photo", log, "Cancel", "Delete", std::vector<std::string>{"Take"});
    EXPECT_EQ(sheet->destructiveButtonIndex(), 0);
    EXPECT_EQ(sheet->cancelButtonIndex(), 2);
    sheet->showInView(window);
    // The sheet rests on the window's lower edge.
    EXPECT_EQ(sheet->frame().maxY(), window->bounds().maxY());
    tapButton(*sheet, "Cancel");
    EXPECT_EQ(log->calls, std::vector<std::string>{"sheet clicked 2"});
}

TEST_F(AlertTest, AFreshApplicationStartsWithNoAlerts) {
    UIAlertView::create("Left over", "", nullptr, "OK")->show();
    UIAlertView::create("Waiting", "", nullptr, "OK")->show();
    // One alert is visible and one waits at this point, and the reset has to remove both. Clearing
    // the visible one alone could bring up the other in a later test.
    UIApplication::resetForTests();
    EXPECT_EQ(UIModalPanel::visiblePanel(), nullptr);
    EXPECT_TRUE(UIModalPanel::waitingPanels().empty());
}

}  // namespace
