/*
 * Checks the driver that stands in for a person at the screen: finding views, tapping, dragging,
 * typing, moving the clock and taking pictures. Most tests share a fixture whose window holds a
 * visible panel and two captions that cannot be seen, and they compare what the recording views
 * received with positions worked out from the frames. The last two tests instead give the driver
 * an application delegate, whose launch has to produce the window to drive.
 */
#include "platform/shell/HeadlessDriver.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include "ShellTestViews.h"
#include "foundation/TemporaryFolder.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/RunLoop.h"
#include "platform/graphics/UIImage.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIWindow.h"

namespace {

// A screen of a panel holding a button-like caption and a text box, with a hidden caption behind an
// overlay that shows the same text.
class HeadlessDriverTest : public ::testing::Test {
protected:
    // Subviews added later lie further in front, so the panel is at the back of the window, behind
    // both "Sell" captions.
    void SetUp() override {
        panel_->setTag(7);
        panel_->setBackgroundColor(UIColor::colorWithRGB(0, 0, 255));
        panel_->addSubview(button_);
        panel_->addSubview(typing_);
        driver_.window()->addSubview(panel_);
        hidden_->setHidden(true);
        driver_.window()->addSubview(hidden_);
        // Slightly above zero on purpose: a view need not be fully transparent to count as not
        // shown.
        faded_->setAlpha(0.005);
        driver_.window()->addSubview(faded_);
    }

    HeadlessDriver driver_;
    std::shared_ptr<TouchRecordingView> panel_ =
        std::make_shared<TouchRecordingView>(CGRectMake(20, 100, 280, 200));
    std::shared_ptr<CaptionView> button_ = std::make_shared<CaptionView>(CGRectMake(10, 10, 100, 40), "Buy");
    std::shared_ptr<TypingView> typing_ = std::make_shared<TypingView>(CGRectMake(10, 60, 200, 30));
    std::shared_ptr<CaptionView> hidden_ = std::make_shared<CaptionView>(CGRectMake(0, 0, 50, 50), "Sell");
    std::shared_ptr<CaptionView> faded_ = std::make_shared<CaptionView>(CGRectMake(0, 0, 50, 50), "Sell");
};

TEST_F(HeadlessDriverTest, FindsOnlyWhatAPersonCouldSee) {
    EXPECT_EQ(driver_.findByText("Buy"), button_);
    EXPECT_EQ(driver_.findByTag(7), panel_);
    EXPECT_EQ(driver_.findByClass("TypingView"), typing_);
    EXPECT_EQ(driver_.findByText("Sell"), nullptr);  // hidden, and all but transparent
    EXPECT_EQ(driver_.findAllByClass("CaptionView"), (std::vector<std::shared_ptr<UIView>>{button_}));

    panel_->setHidden(true);  // hides everything inside it too
    EXPECT_EQ(driver_.findByText("Buy"), nullptr);
    EXPECT_FALSE(driver_.isShown(*button_));

    panel_->setHidden(false);
    button_->removeFromSuperview();
    // A view outside the window is not shown even though nothing hides it; the fixture's own
    // pointer keeps it alive for the question.
    EXPECT_FALSE(driver_.isShown(*button_));
}

TEST_F(HeadlessDriverTest, TheFrontMostMatchComesFirst) {
    auto below = std::make_shared<CaptionView>(CGRectMake(0, 0, 10, 10), "OK");
    auto above = std::make_shared<CaptionView>(CGRectMake(0, 0, 10, 10), "OK");
    auto inside = std::make_shared<CaptionView>(CGRectMake(0, 0, 5, 5), "OK");
    driver_.window()->addSubview(below);
    driver_.window()->addSubview(above);
    below->addSubview(inside);
    EXPECT_EQ(driver_.findByText("OK"), above);
    // Later siblings come before earlier ones, and a view's subviews before the view itself:
    // inside precedes below. button_ is last because its panel was added to the window first.
    EXPECT_EQ(driver_.findAllByClass("CaptionView"),
              (std::vector<std::shared_ptr<UIView>>{above, inside, below, button_}));
}

TEST_F(HeadlessDriverTest, TapsAViewAtItsCentreInItsOwnCoordinates) {
    auto recorder = std::make_shared<TouchRecordingView>(CGRectMake(40, 20, 60, 30));
    panel_->addSubview(recorder);
    driver_.tap(recorder);
    ASSERT_EQ(recorder->phases(), "be");
    // The centre of a 60 by 30 view is (30, 15) in its own coordinates; in the window that is (90,
    // 135), after adding the recorder's origin (40, 20) and the panel's (20, 100).
    EXPECT_EQ(recorder->touches[0].location, CGPointMake(30, 15));
    EXPECT_EQ(recorder->touches[1].location, CGPointMake(30, 15));

    driver_.tap(CGPointMake(25, 105));  // the panel's own corner, outside the recorder
    // A single down and up also shows that the earlier tap on the recorder was not passed on to
    // the panel.
    EXPECT_EQ(panel_->phases(), "be");
    EXPECT_EQ(panel_->touches[0].location, CGPointMake(5, 5));
}

TEST_F(HeadlessDriverTest, DragsAlongTheLineFromDownToUp) {
    driver_.drag(CGPointMake(30, 110), CGPointMake(130, 210), 4);
    // The 4 steps are points between the two ends, so the line is cut into five parts of 20 points
    // each way. In the panel's coordinates the drag starts at (10, 10), and touches[3], the third
    // move, is at 10 + 3 * 20 = 70. The start lies on the corner of button_, yet the panel
    // receives the whole gesture.
    ASSERT_EQ(panel_->phases(), "bmmmmme");
    EXPECT_EQ(panel_->touches.front().location, CGPointMake(10, 10));
    EXPECT_EQ(panel_->touches[3].location, CGPointMake(70, 70));
    EXPECT_EQ(panel_->touches.back().location, CGPointMake(110, 110));
}

TEST_F(HeadlessDriverTest, StepsItCannotTakeFailWithTheScreenInTheMessage) {
    try {
        driver_.tapText("Sell");
        FAIL() << "tapped a hidden view";
    } catch (const HeadlessDriverError& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find("nothing shown reads \"Sell\""), std::string::npos) << message;
        // The message carries a dump of the views, so a failed step shows why the text was not
        // found: here the caption is there but hidden.
        EXPECT_NE(message.find("CaptionView (0 0; 50 50) \"Sell\" hidden"), std::string::npos) << message;
    }
    EXPECT_THROW(driver_.tap(hidden_), HeadlessDriverError);
    // Nothing has become first responder in this test, so there is nowhere for keys to go.
    EXPECT_THROW(driver_.type("a"), HeadlessDriverError);
    EXPECT_THROW(driver_.deleteBackward(), HeadlessDriverError);
    // The failed steps must not have sent a touch before giving up.
    EXPECT_TRUE(panel_->touches.empty());
}

TEST_F(HeadlessDriverTest, TypesKeyByKeyIntoTheFirstResponder) {
    ASSERT_TRUE(typing_->becomeFirstResponder());
    driver_.type("Zoë!\n");
    // Keys are whole characters, not bytes: "ë" takes two bytes in UTF-8 but arrives as one key.
    EXPECT_EQ(typing_->keys, (std::vector<std::string>{"Z", "o", "ë", "!", "\n"}));
    driver_.deleteBackward(2);
    // The two deletions take back the newline and the "!".
    EXPECT_EQ(typing_->text, "Zoë");
    EXPECT_EQ(driver_.findByClass("TypingView")->visibleText(), typing_->text);
}

TEST_F(HeadlessDriverTest, EachGestureGivesTheLoopOnePassButTimeMovesOnlyWhenAdvanced) {
    const double start = RunLoop::main().now();
    std::vector<std::string> ran;
    RunLoop::main().post([&] { ran.push_back("posted"); });
    RunLoop::main().scheduleTimer(1.5, false, [&](Timer&) { ran.push_back("timer"); });
    driver_.tapText("Buy");
    // The tap's single pass runs the posted call, but the timer stays pending since the clock has
    // not moved.
    EXPECT_EQ(ran, (std::vector<std::string>{"posted"}));
    EXPECT_EQ(RunLoop::main().now(), start);

    driver_.advance(1.0);
    EXPECT_EQ(ran.size(), 1u);
    // 1.0 and 0.5 together reach exactly the timer's 1.5 seconds, and a timer due at that very
    // moment fires.
    driver_.advance(0.5);
    EXPECT_EQ(ran, (std::vector<std::string>{"posted", "timer"}));
}

TEST_F(HeadlessDriverTest, RendersTheScreenToAPicture) {
    TemporaryFolder folder;
    driver_.renderToPNG(folder / "screen.png", 2);
    const auto picture = UIImage::imageWithData(readFile(folder / "screen.png").value_or(""));
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->pixelWidth(), 640);
    EXPECT_EQ(picture->pixelHeight(), 960);
    // The panel's blue, at its middle; ARGB32 keeps one 32-bit word per pixel.
    cairo_surface_t* surface = picture->cairoSurface();
    // Cairo requires a flush before the pixels are read directly.
    cairo_surface_flush(surface);
    // The stride is in bytes, so the row is found on the byte pointer before the cast to 32-bit
    // words. Row 400 and column 320 at scale 2 are the point (160, 200), the panel's middle, which
    // neither the button nor the text box covers.
    const auto* row = cairo_image_surface_get_data(surface) + 400 * cairo_image_surface_get_stride(surface);
    // Read from the top byte down: opaque alpha, no red, no green, full blue.
    EXPECT_EQ(reinterpret_cast<const uint32_t*>(row)[320], 0xff0000ffu);

    EXPECT_THROW(driver_.renderToPNG(folder / "no/such/folder/screen.png"), HeadlessDriverError);
}

TEST_F(HeadlessDriverTest, DumpsTheTreeReadably) {
    panel_->setAlpha(0.5);
    // Unlike the find methods, the dump keeps views that are not shown and lists siblings from
    // back to front. Each level is indented by two spaces, and a tag, an alpha or "hidden" appears
    // only on the views where the test set one.
    EXPECT_EQ(driver_.dump(),
              "UIWindow (0 0; 320 480)\n"
              "  TouchRecordingView (20 100; 280 200) tag=7 alpha=0.5\n"
              "    CaptionView (10 10; 100 40) \"Buy\"\n"
              "    TypingView (10 60; 200 30)\n"
              "  CaptionView (0 0; 50 50) \"Sell\" hidden\n"
              "  CaptionView (0 0; 50 50) \"Sell\" alpha=0.005\n");
}

// Makes its window only at launch and leaves it public, so that a test can compare it with the one
// the driver found.
class RecordingDelegate : public UIApplicationDelegate {
public:
    void applicationDidFinishLaunching(UIApplication&) override {
        window = std::make_shared<UIWindow>();
        window->addSubview(std::make_shared<CaptionView>(CGRectMake(0, 40, 320, 40), "Welcome"));
        window->makeKeyAndVisible();
    }
    void applicationWillTerminate(UIApplication&) override { terminated = true; }

    std::shared_ptr<UIWindow> window;
    bool terminated = false;
};

// Overrides nothing, so launching it makes no window.
class NoWindowDelegate : public UIApplicationDelegate {};

TEST(HeadlessDriverLaunch, DrivesTheWindowTheApplicationMadeAndEndsItLikeClosingTheWindow) {
    auto delegate = std::make_shared<RecordingDelegate>();
    HeadlessDriver driver(delegate);
    // The delegate's window is null until the driver's constructor has run the launch, so this has
    // to come after it.
    EXPECT_EQ(driver.window(), delegate->window);
    EXPECT_TRUE(driver.findByText("Welcome"));
    driver.terminate();
    EXPECT_TRUE(delegate->terminated);
}

TEST(HeadlessDriverLaunch, AnApplicationWithoutAWindowCannotBeDriven) {
    // The constructor itself throws, so no driver without a window ever exists.
    EXPECT_THROW(HeadlessDriver(std::make_shared<NoWindowDelegate>()), HeadlessDriverError);
}

}  // namespace
