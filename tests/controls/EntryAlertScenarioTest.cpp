// A redeem-code screen driven as a person uses it: a tap on its button opens the entry alert, the
// typing lands in the alert's field, and OK hands the code to the screen.
#include <gtest/gtest.h>

#include "platform/shell/HeadlessDriver.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UITextField.h"
#include "platform/ui/UIWindow.h"

namespace {

// Plays a redeem-code screen through the headless driver, which finds things by the text a person
// would see. A tap on the button calls askForCode, which builds an alert with a field of its own
// and shows it. Pressing a button of the alert comes back to the screen, which reads the field by
// its tag and stores the code. A second test follows the plain text field from its placeholder to
// its typed text.
constexpr int kCodeFieldTag = 300;

// Hands itself out as delegate and target through shared_from_this, so it must already be owned by
// a shared pointer when build is called. On a stack object that call would throw.
class RedeemScreen : public UIAlertViewDelegate,
                     public UITextFieldDelegate,
                     public std::enable_shared_from_this<RedeemScreen> {
public:
    void build(UIWindow& window) {
        auto redeem = UIButton::buttonWithType(UIButtonType::custom);
        redeem->setFrame(CGRectMake(60, 300, 200, 40));
        redeem->setTitle("Redeem", UIControlStateNormal);
        redeem->addTarget(UIControlAction::make(shared_from_this(), &RedeemScreen::askForCode),
                          UIControlEventTouchUpInside);
        window.addSubview(redeem);
        name = std::make_shared<UITextField>(CGRectMake(20, 100, 280, 31));
        name->setPlaceholder("Pet name");
        name->setDelegate(shared_from_this());
        window.addSubview(name);
    }
    void askForCode(UIControl&) {
        auto alert =
            UIAlertView::create("Redeem Code", "Enter your code\n\n\n", shared_from_this(), "Cancel", {"OK"});
        auto field = std::make_shared<UITextField>(CGRectMake(14, 100, 255, 30));
        // The tag is the link between the two callbacks: the field is not kept as a member but
        // found again in the alert when a button is pressed.
        field->setTag(kCodeFieldTag);
        field->setBorderStyle(UITextBorderStyle::bezel);
        alert->addSubview(field);
        // Takes the focus, so typing goes to the code field without a tap on it first.
        field->becomeFirstResponder();
        alert->show();
    }
    void willPresentAlertView(UIAlertView& alert) override {
        CGRect frame = alert.frame();
        frame.origin.y = 50;
        alert.setFrame(frame);
    }
    void clickedButtonAtIndex(UIAlertView& alert, int index) override {
        // Cancel leaves the list of codes untouched.
        if (index == alert.cancelButtonIndex()) return;
        // The cast is unchecked and relies on the alert holding a text field under this tag, as
        // askForCode arranges before showing it.
        redeemed.push_back(std::static_pointer_cast<UITextField>(alert.viewWithTag(kCodeFieldTag))->text());
    }
    std::optional<bool> textFieldShouldReturn(UITextField& field) override {
        // The Return key ends the editing by giving up the focus.
        field.resignFirstResponder();
        return true;
    }

    std::shared_ptr<UITextField> name;
    std::vector<std::string> redeemed;
};

TEST(EntryAlertScenario, TheCodeTypedIntoTheAlertReachesTheScreen) {
    HeadlessDriver driver;
    auto screen = std::make_shared<RedeemScreen>();
    screen->build(*driver.window());

    EXPECT_FALSE(driver.alertShowing());
    driver.tapText("Redeem");
    const auto shown = driver.alertShowing();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->title, "Redeem Code");
    EXPECT_EQ(shown->message, "Enter your code\n\n\n");
    EXPECT_EQ(shown->buttons, (std::vector<std::string>{"Cancel", "OK"}));

    driver.type("FERN");
    driver.deleteBackward();
    // The text grows to FERN, loses its last letter to become FER, and with N-7 ends as FERN-7.
    driver.type("N-7");
    // A title the alert does not have is an error and presses nothing, so the alert is still there
    // for OK.
    EXPECT_THROW(driver.tapAlertButton("Maybe"), HeadlessDriverError);
    driver.tapAlertButton("OK");
    EXPECT_EQ(screen->redeemed, std::vector<std::string>{"FERN-7"});
    EXPECT_FALSE(driver.alertShowing());
    // The alert has gone, so the same title that worked a moment ago is now an error.
    EXPECT_THROW(driver.tapAlertButton("OK"), HeadlessDriverError);
}

TEST(EntryAlertScenario, AFieldIsFoundByItsPlaceholderAndThenByWhatWasTyped) {
    HeadlessDriver driver;
    auto screen = std::make_shared<RedeemScreen>();
    screen->build(*driver.window());
    driver.tapText("Pet name");
    // The line break acts as the Return key: it reaches textFieldShouldReturn, which drops the
    // focus, and does not become part of the text.
    driver.type("Rex\n");
    EXPECT_EQ(screen->name->text(), "Rex");
    EXPECT_FALSE(screen->name->isFirstResponder());
    // Once the field has content, it is found by that and no longer needs its placeholder.
    EXPECT_EQ(driver.findByText("Rex"), screen->name);
}

}  // namespace
