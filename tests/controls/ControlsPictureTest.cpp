// The controls as a person sees them, against committed pictures: buttons in their states, labels,
// fields in each border style, a spinner, progress bars, a picker, and alerts over a screen.
#include <gtest/gtest.h>

#include "ControlsTestSupport.h"
#include "platform/graphics/CGPath.h"
#include "platform/ui/ColoredProgressView.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPickerView.h"
#include "platform/ui/UITextField.h"
#include "support/ReferenceImage.h"

namespace {

// Flat fills with antialiased edges and text: another FreeType or Cairo shades edges and glyphs a
// little differently; a control drawn in the wrong place or colour changes far more.
constexpr ReferenceTolerance kControlShades{24, 0.004};

// A small glossy pill, stretched across each button by its caps as the game's button pictures are.
std::shared_ptr<UIImage> pillPicture(UIColor colour) {
    // Scale 1 gives a picture of 29 by 37 pixels, so the cap width further down counts whole
    // pixels.
    UIGraphicsBeginImageContext(CGSizeMake(29, 37), 1);
    CGContext* context = UIGraphicsGetCurrentContext();
    CGPath pill;
    pill.addRoundedRect(CGRectMake(0.5, 0.5, 28, 36), 9);
    context->setFillColor(colour);
    context->addPath(pill);
    context->fillPath();
    // The gloss is a translucent white band over the upper part, from y 2 to 18, and has to be
    // painted after the pill to lie on top of it.
    context->setFillColor(UIColor::colorWithWhite(1, 0.3));
    context->fillRect(CGRectMake(3, 2, 23, 16));
    auto picture = UIGraphicsGetImageFromCurrentImageContext();
    // Closes the context begun above. The picture must be fetched before this, while the context
    // is still current.
    UIGraphicsEndImageContext();
    // Caps of 14 on both sides leave 29 - 28 = 1 column to stretch. On a button 95 wide that
    // column fills 67 points and the rounded ends keep their shape. The top cap is 0, and the
    // buttons are as high as the picture.
    return picture->stretchableImageWithLeftCapWidth(14, 0);
}

// Sets picture, title and shadow for the normal state only, so the look of a pressed or disabled
// button comes from what the control itself makes of them. The parent keeps the button; the
// returned pointer lets the caller change its state.
std::shared_ptr<UIButton> pillButton(const std::shared_ptr<UIView>& parent, CGRect frame, const char* title) {
    auto button = UIButton::buttonWithType(UIButtonType::custom);
    button->setFrame(frame);
    button->setBackgroundImage(pillPicture(UIColor::colorWithRGB(7, 103, 186)), UIControlStateNormal);
    button->setTitle(title, UIControlStateNormal);
    button->setTitleShadowColor(UIColor::colorWithWhite(0, 0.5), UIControlStateNormal);
    // A negative height puts the dark shadow above the letters, which makes them look cut into the
    // button.
    button->setTitleShadowOffset(CGSizeMake(0, -1));
    parent->addSubview(button);
    return button;
}

// Makes fields that differ in frame, border style and text but share font and placeholder, so
// differences between them in the picture come from those three.
std::shared_ptr<UITextField> field(const std::shared_ptr<UIView>& parent, CGRect frame,
                                   UITextBorderStyle style, const char* text) {
    auto entry = std::make_shared<UITextField>(frame);
    entry->setBorderStyle(style);
    entry->setFont(UIFont::systemFontOfSize(15));
    entry->setPlaceholder("Pet name");
    entry->setText(text);
    parent->addSubview(entry);
    return entry;
}

// Serves as both data source and delegate for a picker with one column of 20 rows. Rows count from
// 0 and titles from 1, so row 4 reads 5.
class Numbers : public UIPickerViewDataSource, public UIPickerViewDelegate {
public:
    int numberOfComponentsInPickerView(UIPickerView&) override { return 1; }
    int numberOfRowsInComponent(UIPickerView&, int) override { return 20; }
    std::optional<std::string> titleForRow(UIPickerView&, int row, int) override {
        return std::to_string(row + 1);
    }
    std::optional<double> widthForComponent(UIPickerView&, int) override { return 200; }
};

class ControlsPictureTest : public WindowTest {};

// Puts the controls into one window, so one reference picture covers them together. Moving,
// resizing or restyling any of them here means the committed picture must be made anew.
TEST_F(ControlsPictureTest, ControlsInTheirStates) {
    window->setBackgroundColor(UIColor::colorWithRGB(197, 204, 212));
    auto title = std::make_shared<UILabel>(CGRectMake(10, 24, 300, 30));
    title->setText("Fernwhistle controls");
    title->setFont(UIFont::boldSystemFontOfSize(22));
    title->setTextColor(UIColor::colorWithRGB(76, 86, 108));
    title->setShadowColor(UIColor::whiteColor());
    title->setShadowOffset(CGSizeMake(0, 1));
    title->setBackgroundColor(std::nullopt);
    title->setTextAlignment(UITextAlignmentCenter);
    window->addSubview(title);

    pillButton(window, CGRectMake(10, 60, 95, 37), "Fight");
    // The state is set after the button is complete, through the pointer the helper returns.
    pillButton(window, CGRectMake(112, 60, 95, 37), "Pressed")->setHighlighted(true);
    pillButton(window, CGRectMake(214, 60, 95, 37), "Disabled")->setEnabled(false);

    field(window, CGRectMake(10, 108, 145, 31), UITextBorderStyle::roundedRect, "");
    // Gives this field the focus, so the picture holds a field being edited beside two that are
    // not.
    field(window, CGRectMake(165, 108, 145, 31), UITextBorderStyle::bezel, "Whiskers")
        ->becomeFirstResponder();
    field(window, CGRectMake(10, 146, 145, 31), UITextBorderStyle::line, "Line");

    auto spinner = std::make_shared<UIActivityIndicatorView>(UIActivityIndicatorViewStyle::gray);
    spinner->setCenter(CGPointMake(190, 161));
    window->addSubview(spinner);
    // The clock is manual and nothing in this test advances it, so the spinner is drawn at the
    // same step on each run. On a running clock the picture would vary.
    spinner->startAnimating();
    auto whiteSpinner = std::make_shared<UIActivityIndicatorView>(UIActivityIndicatorViewStyle::whiteLarge);
    whiteSpinner->setCenter(CGPointMake(270, 161));
    // A dark backing, without which the white spinner would hardly stand out from the light
    // window.
    whiteSpinner->setBackgroundColor(UIColor::colorWithWhite(0, 0.6));
    window->addSubview(whiteSpinner);
    whiteSpinner->startAnimating();

    auto health = std::make_shared<ColoredProgressView>(CGRectMake(10, 190, 300, 11));
    health->setTintColor(UIColor::colorWithRGB(27, 134, 0));
    health->setProgress(0.7);
    window->addSubview(health);
    auto danger = std::make_shared<ColoredProgressView>(CGRectMake(10, 208, 300, 11));
    danger->setTintColor(UIColor::colorWithRGB(135, 0, 0));
    danger->setProgress(0.2, true);
    window->addSubview(danger);

    auto wrapped = std::make_shared<UILabel>(CGRectMake(10, 226, 300, 40));
    wrapped->setText("A label of two lines that wraps by words and is cut short at its end when too long");
    wrapped->setNumberOfLines(2);
    wrapped->setFont(UIFont::systemFontOfSize(14));
    // No background colour, so the window's colour shows through behind the text.
    wrapped->setBackgroundColor(std::nullopt);
    window->addSubview(wrapped);

    // This pointer keeps the data source alive until the picture has been taken, whatever the
    // picker itself holds on to.
    auto numbers = std::make_shared<Numbers>();
    // Starts at 264 and is 216 high, so it ends exactly at the window's lower edge at 480.
    auto picker = std::make_shared<UIPickerView>(CGRectMake(0, 264, 320, 216));
    picker->setDataSource(numbers);
    picker->setDelegate(numbers);
    picker->setShowsSelectionIndicator(true);
    // Selected without animation, so the wheel already rests on the row when the picture is taken.
    picker->selectRow(4, 0, false);
    window->addSubview(picker);

    // One pixel per point, so the rendering has to be compared with a reference made at the same
    // scale.
    auto picture = window->renderImage(1);
    EXPECT_TRUE(
        matchesReferenceImage(picture->cairoSurface(), "controls/references/controls.png", kControlShades));
}

// Moves the alert up to y 50 just before it appears and keeps its size and horizontal place.
class LiftsTheAlert : public UIAlertViewDelegate {
public:
    void willPresentAlertView(UIAlertView& alert) override {
        CGRect frame = alert.frame();
        frame.origin.y = 50;
        alert.setFrame(frame);
    }
};

TEST_F(ControlsPictureTest, AnAlertWithATextFieldOverAScreen) {
    auto screen = std::make_shared<UILabel>(CGRectMake(0, 20, 320, 460));
    screen->setText("The screen behind");
    screen->setTextAlignment(UITextAlignmentCenter);
    window->addSubview(screen);
    auto lifts = std::make_shared<LiftsTheAlert>();
    // The blank lines at the end of the message make the alert taller, which leaves room for the
    // field added by hand at y 100 to 130.
    auto alert =
        UIAlertView::create("Redeem Code", "Enter the code you were given\n\n\n", lifts, "Cancel", {"OK"});
    auto entry = std::make_shared<UITextField>(CGRectMake(14, 100, 255, 30));
    entry->setBorderStyle(UITextBorderStyle::bezel);
    entry->setFont(UIFont::systemFontOfSize(18));
    alert->addSubview(entry);
    // The field takes the focus before the alert is shown, and must still have it afterwards for
    // the typing to land there.
    entry->becomeFirstResponder();
    alert->show();
    // Text is sent to the window, which passes it to the field with the focus. The picture
    // therefore shows the typed code in the alert.
    window->sendText("FERN-42");

    auto picture = window->renderImage(1);
    EXPECT_TRUE(
        matchesReferenceImage(picture->cairoSurface(), "controls/references/alert.png", kControlShades));
}

TEST_F(ControlsPictureTest, AnAlertWithStackedButtons) {
    window->setBackgroundColor(UIColor::colorWithRGB(7, 103, 186));
    // With Later and two more buttons there are three, which are drawn one below another. No
    // delegate is needed, since the test presses nothing.
    auto alert = UIAlertView::create("Level Up!", "Your pet reached level 12. Spend your new points now?",
                                     nullptr, "Later", {"Spend", "Tell Friends"});
    alert->show();
    auto picture = window->renderImage(1);
    EXPECT_TRUE(matchesReferenceImage(picture->cairoSurface(), "controls/references/alert-stacked.png",
                                      kControlShades));
}

}  // namespace
