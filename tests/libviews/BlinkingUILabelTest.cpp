// The blinking label on the manual clock: the flash through four colours and back, a change during a
// flash, and a label made by an interface file.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "BlinkingUILabel.h"
#include "platform/foundation/Json.h"
#include "platform/shell/HeadlessDriver.h"
#include "platform/ui/UIInterfaceLoader.h"
#include "platform/ui/UIViewController.h"
#include "platform/ui/UIWindow.h"

namespace {

// Takes a label through its flash on a clock moved by hand and compares its text colour at chosen
// moments. setTextAndBlink shows the first flash colour at once and keeps the colour it found as
// the initial one; the steps that follow come as the clock advances, and the last puts the kept
// colour back. The label's own colour is none of the four flash colours, so its return can be told
// from a step of the flash.
const UIColor kOwnColour = UIColor::colorWithRGB(90, 60, 20);

class BlinkingUILabelTest : public ::testing::Test {
protected:
    void SetUp() override {
        label->setTextColor(kOwnColour);
        driver.window()->addSubview(label);
    }
    // The colours shown at each tenth of a second from now, this one first.
    std::vector<UIColor> coloursEveryTenth(int steps) {
        // The first colour is taken before the clock moves, so the result has one entry more than
        // steps: 5 steps give 6 colours.
        std::vector<UIColor> shown{label->textColor()};
        for (int i = 0; i < steps; ++i) {
            driver.advance(0.1);
            shown.push_back(label->textColor());
        }
        return shown;
    }

    // Declared before the label, so it is made first and destroyed last.
    HeadlessDriver driver;
    std::shared_ptr<BlinkingUILabel> label = std::make_shared<BlinkingUILabel>(CGRectMake(10, 10, 80, 20));
};

TEST_F(BlinkingUILabelTest, ANewTextFlashesWhiteBlueGreenRedAndTakesBackItsColour) {
    label->setTextAndBlink("1,250");
    EXPECT_EQ(label->text(), "1,250");
    EXPECT_EQ(label->initialColor(), kOwnColour);

    // The own colour is back after 0.4 seconds, and the second entry for it, at 0.5, shows that no
    // further step follows.
    const std::vector<UIColor> expected{UIColor::whiteColor(), UIColor::blueColor(), UIColor::greenColor(),
                                        UIColor::redColor(),   kOwnColour,           kOwnColour};
    EXPECT_EQ(coloursEveryTenth(5), expected);
    // The kept colour is dropped at the end, so the next flash takes up whatever colour the label
    // has by then.
    EXPECT_FALSE(label->initialColor());
}

TEST_F(BlinkingUILabelTest, AChangeDuringAFlashStartsItAgainAndStillEndsInTheFirstColour) {
    label->setTextAndBlink("10");
    driver.advance(0.1);
    EXPECT_EQ(label->textColor(), UIColor::blueColor());
    // Now 0.15 seconds into the first flash, whose next step is due at 0.2. Left pending, it would
    // come 0.05 after the restart and put the colours below out of step.
    driver.advance(0.05);
    label->setTextAndBlink("11");
    EXPECT_EQ(label->textColor(), UIColor::whiteColor());

    // The last entry is the own colour and not blue, so the restart did not take the colour of the
    // running flash for the initial one.
    const std::vector<UIColor> expected{UIColor::whiteColor(), UIColor::blueColor(), UIColor::greenColor(),
                                        UIColor::redColor(), kOwnColour};
    EXPECT_EQ(coloursEveryTenth(4), expected) << "the first flash's pending step was withdrawn";
}

TEST_F(BlinkingUILabelTest, AColourSetByTheOwnerDuringAFlashGivesWayToTheOneBeforeIt) {
    label->setTextAndBlink("3");
    driver.advance(0.15);
    label->setTextColor(UIColor::grayColor());
    // Brings the clock to 0.45 seconds, past the end of the flash at 0.4, where the kept colour
    // replaces the gray.
    driver.advance(0.3);
    EXPECT_EQ(label->textColor(), kOwnColour);
}

TEST_F(BlinkingUILabelTest, ALabelGoneBeforeItsFlashEndsLeavesNothingBehind) {
    label->setTextAndBlink("7");
    std::weak_ptr<BlinkingUILabel> gone = label;
    label->removeFromSuperview();
    // The window and the fixture have both let go while steps of the flash are still due, so only
    // something pending could keep the label alive.
    label.reset();
    driver.advance(1);
    EXPECT_TRUE(gone.expired());
}

class InterfaceOwner : public UIViewController {
public:
    std::string className() const override { return "UIViewController"; }
};

TEST(BlinkingUILabelInterfaceFile, AFileThatNamesTheClassMakesOneWithTheLabelsProperties) {
    HeadlessDriver driver;
    auto owner = std::make_shared<InterfaceOwner>();
    const Json document = Json::parse(
        R"({"views": [{"class": "BlinkingUILabel", "frame": [0, 0, 60, 14], "text": "0", "textColor": "#ffffff"}]})");
    const auto views = UIInterfaceLoader::shared().loadDocument(document, *owner, "hud");

    ASSERT_EQ(views.size(), 1u);
    auto label = std::dynamic_pointer_cast<BlinkingUILabel>(views[0]);
    ASSERT_TRUE(label);
    EXPECT_EQ(label->text(), "0");
    label->setTextAndBlink("5");
    // White is the first colour of the flash as well as the colour from the file, so the clock
    // must be past 0.4 seconds for the check to mean that the flash has ended.
    driver.advance(0.5);
    EXPECT_EQ(label->textColor(), UIColor::whiteColor());
}

}  // namespace
