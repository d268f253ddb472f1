// The library's alerts, the stop after a lost connection, and the photo helpers, as a player meets them
// on the screen.
#include "Utility.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include "platform/foundation/Json.h"
#include "platform/graphics/CGContext.h"
#include "platform/graphics/UIImage.h"
#include "platform/shell/HeadlessDriver.h"
#include "platform/ui/UIActionSheet.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImagePickerController.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UIWindow.h"

namespace {

// Must name the same picture that the library shows; the tests compare against it.
const char kConnectionPicture[] = "splash_fullscreen_connection_required.png";

// Covers two readings of a server value: whether there is anything in it, and whether it means
// yes. Only the exact text 1 means yes, while a blank, the number 1 or the flag true count merely
// as not empty.
TEST(UtilityValues, ReadServerValuesTheWayTheGameCounts) {
    struct Case {
        const char* what;
        Json value;
        bool notEmpty;
        bool isTrue;
    };
    const Case cases[] = {
        {"the text 1", "1", true, true},      {"a blank", " ", true, false},
        {"the empty text", "", false, false}, {"null", nullptr, false, false},
        {"true", "true", true, false},        {"01", "01", true, false},
        {"the number 1", 1, true, false},     {"the flag true", true, true, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Utility::stringIfNotEmpty(&c.value) != nullptr, c.notEmpty) << c.what;
        EXPECT_EQ(Utility::isStringTrue(&c.value), c.isTrue) << c.what;
    }
    // A missing value, passed as a null pointer, is treated like a JSON null: empty and not true.
    EXPECT_EQ(Utility::stringIfNotEmpty(nullptr), nullptr);
    EXPECT_FALSE(Utility::isStringTrue(nullptr));
}

TEST(UtilityValues, NumbersEqualIntegersByValue) {
    EXPECT_TRUE(Utility::isNumber(Json(1), 1));
    EXPECT_TRUE(Utility::isNumber(Json(1.0), 1));
    EXPECT_TRUE(Utility::isNumber(Json(1u), 1));
    // A fraction must not be cut down to the integer: 1.5 is not 1.
    EXPECT_FALSE(Utility::isNumber(Json(1.5), 1));
    EXPECT_FALSE(Utility::isNumber(Json(2), 1));
    // Both have the same 32 bits, so a comparison that narrowed the unsigned number to an int
    // would wrongly find them equal.
    EXPECT_FALSE(Utility::isNumber(Json(4294967295u), -1));
    // Text is no number here, even when it reads as one.
    EXPECT_FALSE(Utility::isNumber(Json("1"), 1));
}

TEST(UtilityValues, DigestsAreUpperCaseHexOfTheTextUpToItsFirstZeroByte) {
    EXPECT_EQ(Utility::md5(""), "D41D8CD98F00B204E9800998ECF8427E");
    EXPECT_EQ(Utility::md5("abc"), "900150983CD24FB0D6963F7D28E17F72");
    // The length is given because a view made from the bare literal would already end at the zero
    // byte, and the test would then prove nothing about the digest.
    EXPECT_EQ(Utility::md5(std::string_view("abc\0def", 7)), Utility::md5("abc"));
    EXPECT_EQ(Utility::md5("¥"), "07625E142E4AC5961DE57472657A88C1");
}

// Puts both callbacks into one list, so a test can see that the click is reported before the
// dismissal.
class HeardButtons : public UIAlertViewDelegate {
public:
    void clickedButtonAtIndex(UIAlertView&, int index) override {
        heard.push_back("clicked " + std::to_string(index));
    }
    void didDismissWithButtonIndex(UIAlertView&, int index) override {
        heard.push_back("dismissed " + std::to_string(index));
    }
    std::vector<std::string> heard;
};

TEST(UtilityAlerts, TheLibrarysAlertHasOnlyOk) {
    HeadlessDriver driver;
    Utility::alertWithTitle("Unable to do Job", "You need more energy.");
    const auto shown = driver.alertShowing();
    // Stops the test when no alert is up, since the next lines dereference it.
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->title, "Unable to do Job");
    EXPECT_EQ(shown->message, "You need more energy.");
    EXPECT_EQ(shown->buttons, std::vector<std::string>{"Ok"});
    driver.tapAlertButton("Ok");
    EXPECT_FALSE(driver.alertShowing());
}

// Button 0 is the cancel button and 1 the other one. Without another title the cancel button
// stands alone, still as 0.
TEST(UtilityAlerts, ADisplayedAlertTellsItsDelegateWhichButtonWasTapped) {
    struct Case {
        std::optional<std::string> other;
        const char* tap;
        std::vector<std::string> buttons;
        std::vector<std::string> heard;
    };
    const Case cases[] = {
        {std::string("Link"), "Link", {"Not Now", "Link"}, {"clicked 1", "dismissed 1"}},
        {std::string("Link"), "Not Now", {"Not Now", "Link"}, {"clicked 0", "dismissed 0"}},
        {std::nullopt, "Not Now", {"Not Now"}, {"clicked 0", "dismissed 0"}},
    };
    for (const auto& c : cases) {
        // A new driver for each case, so no case starts with the screen of the one before.
        HeadlessDriver driver;
        auto delegate = std::make_shared<HeardButtons>();
        Utility::displayWithTitle("Twitter", "Link your Twitter account?", delegate, "Not Now", c.other);
        const auto shown = driver.alertShowing();
        ASSERT_TRUE(shown) << c.tap;
        EXPECT_EQ(shown->buttons, c.buttons) << c.tap;
        driver.tapAlertButton(c.tap);
        EXPECT_EQ(delegate->heard, c.heard) << c.tap;
    }
}

// A window with one working button. Whether a tap still raises jobsDone shows if touches get
// through to what lies below.
class ConnectionFailedTest : public ::testing::Test {
protected:
    void SetUp() override {
        button->setFrame(CGRectMake(100, 300, 120, 44));
        button->setTitle("Do Job", UIControlStateNormal);
        button->addTarget(UIControlAction::unbound([this](UIControl&) { ++jobsDone; }),
                          UIControlEventTouchUpInside);
        driver.window()->addSubview(button);
    }
    // The handler belongs to Utility and not to the fixture, so one left in place would reach
    // later tests, among them the one that expects nothing to show.
    void TearDown() override { Utility::setInternetConnectionFailedHandler(nullptr); }

    // Looks at the window's direct subviews and keeps the image views, in order from back to
    // front; the button is not one of them.
    std::vector<std::shared_ptr<UIImageView>> pictures() const {
        std::vector<std::shared_ptr<UIImageView>> found;
        for (const auto& view : driver.window()->subviews()) {
            if (auto picture = std::dynamic_pointer_cast<UIImageView>(view)) found.push_back(picture);
        }
        return found;
    }

    HeadlessDriver driver;
    std::shared_ptr<UIButton> button = UIButton::buttonWithType(UIButtonType::custom);
    int jobsDone = 0;
};

TEST_F(ConnectionFailedTest, CoversTheWindowForTheRestOfTheRunAndStopsEveryTouch) {
    Utility::setInternetConnectionFailedHandler(Utility::showConnectionRequiredPicture);
    driver.tapText("Do Job");
    // Shows that the button works before the failure. Otherwise a count that stays at 1 afterwards
    // would say nothing about the picture.
    ASSERT_EQ(jobsDone, 1);

    Utility::internetConnectionFailed();
    const auto shown = pictures();
    // Stops here on any other count, because shown[0] is used below.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(driver.window()->subviews().back(), shown[0]) << "on top of everything";
    // Compares pointers, so it relies on imageNamed giving the same object for the same name.
    EXPECT_EQ(shown[0]->image(), UIImage::imageNamed(kConnectionPicture));
    EXPECT_EQ(shown[0]->frame(), CGRectMake(0, 0, 320, 480));
    // The middle of the button: 100 plus half of 120, and 300 plus half of 44.
    driver.tap(CGPointMake(160, 322));
    EXPECT_EQ(jobsDone, 1) << "nothing under the picture can be tapped";

    // Lets a long time pass, so a picture that took itself away would be gone and the count below
    // would be 1 instead of 2.
    driver.advance(3600);
    Utility::internetConnectionFailed();
    EXPECT_EQ(pictures().size(), 2u) << "a further failure lays another copy on top";
}

TEST_F(ConnectionFailedTest, TheScreenShowsThePicture) {
    Utility::setInternetConnectionFailedHandler(Utility::showConnectionRequiredPicture);
    Utility::internetConnectionFailed();
    const auto screen = driver.render();
    const auto picture = UIImage::imageNamed(kConnectionPicture);
    // Reads one pixel straight from the surface, after a flush so that pending drawing is in
    // memory; each pixel takes 4 bytes.
    auto pixel = [](const UIImage& image, int x, int y) {
        cairo_surface_flush(image.cairoSurface());
        const unsigned char* data = cairo_image_surface_get_data(image.cairoSurface());
        return *reinterpret_cast<const uint32_t*>(
            data + y * cairo_image_surface_get_stride(image.cairoSurface()) + x * 4);
    };
    // The same coordinates are used on the screen and in the picture, so this holds only while the
    // picture is shown unscaled from the top left corner.
    for (const CGPoint at : {CGPointMake(160, 240), CGPointMake(40, 100), CGPointMake(300, 460)}) {
        EXPECT_EQ(pixel(*screen, int(at.x), int(at.y)), pixel(*picture, int(at.x), int(at.y)))
            << at.x << "," << at.y;
    }
}

TEST_F(ConnectionFailedTest, ShowsNothingUntilTheApplicationInstallsIt) {
    // With no handler installed the failure passes without effect, and the button underneath still
    // answers.
    Utility::internetConnectionFailed();
    EXPECT_TRUE(pictures().empty());
    driver.tapText("Do Job");
    EXPECT_EQ(jobsDone, 1);
}

TEST(UtilityPhotos, WithNoCameraOrLibraryTheSheetOffersOnlyCancelAndNoPicker) {
    HeadlessDriver driver;
    auto sheet = Utility::generateCameraChooserActionSheetWithTitle("Change Picture", nullptr);
    EXPECT_EQ(sheet->title(), "Change Picture");
    // Checked first, because the lines below ask for button 0.
    ASSERT_EQ(sheet->numberOfButtons(), 1);
    EXPECT_EQ(sheet->buttonTitleAtIndex(0), "Cancel");
    EXPECT_EQ(sheet->cancelButtonIndex(), 0);
    sheet->showInView(driver.window());
    // The sheet is seen by the driver in the same way as an alert.
    EXPECT_EQ(driver.alertShowing()->buttons, std::vector<std::string>{"Cancel"});
    // Index 0 is the cancel button, for which there is no picker.
    EXPECT_EQ(Utility::generateImagePickerWithActionSheet(*sheet, 0, nullptr), nullptr);

    // A sheet that offers the sources by name still gets no picker for a source the device lacks.
    UIActionSheet offered("Change Picture", nullptr, std::string("Cancel"), std::nullopt,
                          {"Take Photo", "Choose Existing Photo"});
    // Goes over the cancel button as well as both sources.
    for (int index = 0; index < offered.numberOfButtons(); ++index)
        EXPECT_EQ(Utility::generateImagePickerWithActionSheet(offered, index, nullptr), nullptr) << index;
}

// A picture of two halves, red on the left and blue on the right.
std::shared_ptr<UIImage> halves(int width, int height) {
    UIGraphicsBeginImageContext(CGSizeMake(width, height));
    CGContext& context = *UIGraphicsGetCurrentContext();
    context.setFillColor(UIColor::redColor());
    context.fillRect(CGRectMake(0, 0, width / 2.0, height));
    context.setFillColor(UIColor::blueColor());
    context.fillRect(CGRectMake(width / 2.0, 0, width / 2.0, height));
    // The image has to be taken while the context is still current, before it is ended.
    auto image = UIGraphicsGetImageFromCurrentImageContext();
    UIGraphicsEndImageContext();
    return image;
}

// The longer side sets the scale and smaller pictures are not enlarged. 960 by 640 is halved to
// 480 by 320, while 300 by 200 stays. For 1000 by 2 the scale is 0.48, which makes the height
// 0.96, and 1 is expected rather than 0.
TEST(UtilityPhotos, APhotoIsScaledSoItsLongerSideIsAtMost480Pixels) {
    struct Case {
        int width, height;
        int expectedWidth, expectedHeight;
    };
    const Case cases[] = {
        {960, 640, 480, 320}, {640, 960, 320, 480}, {480, 480, 480, 480},
        {300, 200, 300, 200}, {1000, 2, 480, 1},
    };
    for (const auto& c : cases) {
        const auto scaled = Utility::scaleAndRotateImage(halves(c.width, c.height));
        ASSERT_NE(scaled, nullptr);
        EXPECT_EQ(scaled->pixelWidth(), c.expectedWidth) << c.width << "x" << c.height;
        EXPECT_EQ(scaled->pixelHeight(), c.expectedHeight) << c.width << "x" << c.height;
    }
    // The sizes alone would not show a picture that was turned or mirrored, so the colours of one
    // are checked too.
    const auto scaled = Utility::scaleAndRotateImage(halves(960, 640));
    cairo_surface_flush(scaled->cairoSurface());
    // Row 160 is the middle of the 320 rows. The colours meet at x 240, so pixels 10 and 470 are
    // well clear of any blending there.
    const auto* row =
        reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(scaled->cairoSurface()) +
                                          160 * cairo_image_surface_get_stride(scaled->cairoSurface()));
    // The top byte is the alpha, so these values also say that the pixels are fully opaque.
    EXPECT_EQ(row[10], 0xffff0000u) << "the left stays red";
    EXPECT_EQ(row[470], 0xff0000ffu) << "the right stays blue";
    // No picture in gives no picture out.
    EXPECT_EQ(Utility::scaleAndRotateImage(nullptr), nullptr);
}

}  // namespace
