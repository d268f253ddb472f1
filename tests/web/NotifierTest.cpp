// The toast as a player meets it: put on top of the window the way the application delegate does, shown
// on the manual clock, replaced by newer messages, and dismissed by a touch.
#include "Notifier.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include "platform/foundation/RunLoop.h"
#include "platform/graphics/CGContext.h"
#include "platform/graphics/UIImage.h"
#include "platform/graphics/UIStringDrawing.h"
#include "platform/shell/HeadlessDriver.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationBar.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITabBarController.h"
#include "platform/ui/UIViewController.h"
#include "platform/ui/UIWebView.h"
#include "platform/ui/UIWindow.h"
#include "support/ReferenceImage.h"

namespace {

// 20, 36 and 54 characters: 1.5 s, 2.4 s and 3.6 s on screen.
const std::string kShort = "You earned 120 coins";
// At 53 characters this is the longest text that still gets 2.4 s; one more would move it up to
// 3.6 s.
const std::string kMedium = "You found a <b>Silver Collar</b> in the old barn. Yay";
// The tags count towards the time. Without its seven characters of markup the text would be 47
// long and get only 2.4 s, not the 3.6 s the tests expect.
const std::string kLong = "Your pet trained hard and earned <b>5 experience</b>!!";

constexpr double kFade = Notifier::kFadeDuration;
// A hair of clock time, to look just before or just after something falls due.
constexpr double kTick = 0.001;

class NotifierTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The waits below rest on these lengths, so an edit to a text fails here first and not as
        // a puzzling timing error later.
        ASSERT_EQ(kShort.size(), 20u);
        ASSERT_EQ(kMedium.size(), 53u);
        ASSERT_EQ(kLong.size(), 54u);
        notifier = Notifier::create();
    }

    // What the application delegate does before every message: the toast goes on top of the window.
    void show(const std::string& html, double width = 280, double height = 100) {
        // Taking the toast out and adding it again makes it the window's last child, above views
        // added since the previous message.
        notifier->removeFromSuperview();
        driver.window()->addSubview(notifier);
        notifier->setMessage(html, width, height);
    }
    bool onScreen() const { return driver.isShown(*notifier); }
    // Whether the page in the box draws anything at all: text shows, the emptied page does not.
    bool pageShowsText() const {
        const auto& page = notifier->contentView();
        // A new image context starts fully clear, so a pixel with some opacity must have been
        // drawn by the page.
        UIGraphicsBeginImageContext(page->bounds().size);
        page->renderInContext(*UIGraphicsGetCurrentContext());
        // The picture has to be taken before the context is ended on the next line.
        const auto image = UIGraphicsGetImageFromCurrentImageContext();
        UIGraphicsEndImageContext();
        cairo_surface_t* surface = image->cairoSurface();
        // Cairo may still have drawing pending, so the surface is flushed before its memory is
        // read.
        cairo_surface_flush(surface);
        const unsigned char* pixels = cairo_image_surface_get_data(surface);
        const int stride = cairo_image_surface_get_stride(surface);
        for (int y = 0; y < image->pixelHeight(); ++y) {
            // Rows are found by the stride, in bytes, since cairo may pad a row beyond its pixels.
            const auto* row = reinterpret_cast<const uint32_t*>(pixels + y * stride);
            for (int x = 0; x < image->pixelWidth(); ++x) {
                // In cairo's 32-bit format the top eight bits hold the alpha. Colour does not
                // matter here, only that something was painted.
                if (row[x] >> 24 != 0) return true;
            }
        }
        return false;
    }
    // The height of the text's page, laid out at the box's width.
    double pageHeight() const {
        // Rendering brings the layout up to date, so the height belongs to the text now in the
        // page.
        driver.render();
        return notifier->contentView()->contentSize().height;
    }

    HeadlessDriver driver;
    std::shared_ptr<Notifier> notifier;
};

TEST(NotifierDisplayTime, GrowsWithTheTextInStepsOfEighteenCharacters) {
    struct Case {
        size_t characters;
        float seconds;
    };
    // The expected times fit 1.2 s for each full 18 characters, with 1.5 s as the least. 35
    // characters hold one full step, 1.2 s, so they get 1.5 s; 36 hold two and get 2.4 s; 100 hold
    // five and get 6.0 s. The pairs 35 and 36, and 53 and 54, sit on either side of a step.
    const Case cases[] = {{0, 1.5f},  {17, 1.5f}, {18, 1.5f}, {35, 1.5f},
                          {36, 2.4f}, {53, 2.4f}, {54, 3.6f}, {100, 6.0f}};
    auto notifier = Notifier::create();
    for (const auto& c : cases) {
        notifier->setMessage(std::string(c.characters, 'a'));
        EXPECT_FLOAT_EQ(notifier->getReadableDuration(), c.seconds) << c.characters << " characters";
    }
}

TEST(NotifierDisplayTime, CountsCharactersNotBytes) {
    auto notifier = Notifier::create();
    std::string yen;
    for (int i = 0; i < 36; ++i) yen += "¥";  // two bytes each
    notifier->setMessage(yen);
    // The text is 36 characters but 72 bytes. Counting bytes would find four full steps and keep
    // it up for longer.
    EXPECT_FLOAT_EQ(notifier->getReadableDuration(), 2.4f);
}

TEST_F(NotifierTest, SitsCentredAboveTheTabBar) {
    show(kShort, 280, 100);
    // Both sizes share one centre, (160, 210): 20 + 140 and 160 + 50 here, 60 + 100 and 180 + 30
    // for the smaller box.
    EXPECT_EQ(notifier->frame(), CGRectMake(20, 160, 280, 100));
    show(kShort, 200, 60);
    EXPECT_EQ(notifier->frame(), CGRectMake(60, 180, 200, 60));
    driver.render();
    // The page is placed in the box's own coordinates and has to follow the box when a later
    // message changes its size.
    EXPECT_EQ(notifier->contentView()->frame(), CGRectMake(0, 0, 200, 60));
}

TEST_F(NotifierTest, PlainTextGetsABoxTallEnoughForItsLines) {
    // The expected height is measured with this font, so it must be the one the toast uses for
    // plain text.
    const UIFont font = UIFont::fontWithName("Helvetica-Oblique", 14);
    for (const std::string text :
         {"Saved!", "Your settings were saved and will be used the next time you play Fernwhistle."}) {
        driver.window()->addSubview(notifier);
        notifier->setPlainTextMessage(text);
        // The text wraps at 160, which is 40 less than the box's width, and the box is 30 taller
        // than the lines. The limit of 4000 is there only so that height does not cut the
        // measurement short.
        const double lines = sizeWithFont(text, font, CGSizeMake(160, 4000)).height;
        EXPECT_EQ(notifier->frame().size, CGSizeMake(200, 30 + lines)) << text;
        EXPECT_EQ(notifier->frame().origin.x, 60) << text;
        EXPECT_EQ(*notifier->message(), text);
    }
}

TEST_F(NotifierTest, FadesInStaysForItsTimeThenFadesOutAndEmpties) {
    show(kShort);
    // The toast counts as shown from the very start of its fade, while it is still nearly clear.
    EXPECT_TRUE(onScreen());
    EXPECT_TRUE(notifier->isAnimating());
    EXPECT_TRUE(pageShowsText());

    driver.advance(kFade);
    EXPECT_FALSE(notifier->isAnimating());
    EXPECT_EQ(notifier->alpha(), 1);
    // The 1.5 s run from the end of the fade-in, not from the moment the message was set.
    driver.advance(1.5 - kTick);
    EXPECT_TRUE(onScreen());
    EXPECT_FALSE(notifier->isAnimating());
    driver.advance(kTick);
    EXPECT_TRUE(notifier->isAnimating()) << "the fade-out has begun";

    driver.advance(kFade);
    EXPECT_FALSE(onScreen());
    EXPECT_FALSE(notifier->isAnimating());
    // The page is emptied when the toast goes, so the next message does not appear over the old
    // text.
    EXPECT_FALSE(pageShowsText()) << "the old text is gone from the page";
}

TEST_F(NotifierTest, ANewerMessageReplacesTheOneShowingAndTakesItsOwnTime) {
    struct Case {
        const char* when;
        double after;  // seconds after the first message
    };
    // Shown: the box jumps back to clear and fades in again. Fading in: the fade goes on. Either way the
    // newer text sets the time.
    for (const Case c : {Case{"while shown", 1.0}, Case{"while fading in", 0.1}}) {
        show(kShort);
        driver.advance(c.after);
        show(kLong);
        EXPECT_TRUE(onScreen()) << c.when;
        // After 1.0 s the fade-in is over, so the new message needs a whole fade. After 0.1 s the
        // running fade continues, and only the part that is left has to pass.
        const double fadeLeft = c.after >= kFade ? kFade : kFade - c.after;
        if (c.after >= kFade) {
            // The presentation layer holds the opacity being drawn at this moment; the view's own
            // alpha need not show where an animation stands.
            EXPECT_EQ(notifier->layer()->presentationLayer().opacity, 0) << c.when;
        }
        driver.advance(fadeLeft + 3.6 - kTick);
        EXPECT_FALSE(notifier->isAnimating()) << c.when << ": still showing the longer text";
        // The fade-out must begin on exactly this tick. Had the short text's timer survived, it
        // would have started about two seconds sooner.
        driver.advance(kTick);
        EXPECT_TRUE(notifier->isAnimating()) << c.when;
        driver.advance(kFade);
        EXPECT_FALSE(onScreen()) << c.when;
    }
}

TEST_F(NotifierTest, AMessageArrivingDuringTheFadeOutIsShownAfterIt) {
    show(kShort);
    // The fade-in, the 1.5 s on screen, and then 0.1 s into the fade-out.
    driver.advance(kFade + 1.5 + 0.1);
    ASSERT_TRUE(notifier->isAnimating());
    // Measured before the new message is set, to have something to compare the newer, longer text
    // with.
    const double shortHeight = pageHeight();
    show(kMedium);
    // Lets the rest of the fade-out pass. When it ends, the toast must go on with the waiting
    // message and not stay hidden.
    driver.advance(kFade - 0.1);
    EXPECT_TRUE(onScreen()) << "the new message fades in once the old one is gone";
    EXPECT_GT(pageHeight(), shortHeight);
    // The waiting message gets a full fade-in and its own 2.4 s, counted from the end of the old
    // one's fade.
    driver.advance(kFade + 2.4 - kTick);
    EXPECT_TRUE(onScreen());
    driver.advance(kTick + kFade);
    EXPECT_FALSE(onScreen());
}

TEST_F(NotifierTest, ATouchRemovesItAtOnceAndNothingComesBack) {
    // One touch in each stage of a message's life, because each stage leaves something different
    // to stop: a fade-in, a running timer or a fade-out.
    for (const double during : {0.1 /* fading in */, kFade + 0.5 /* shown */, kFade + 1.6 /* fading out */}) {
        show(kShort);
        driver.advance(during);
        // The box is 280 by 100 with its top at 160, so this point lies well inside it.
        driver.tap(CGPointMake(160, 230));
        EXPECT_FALSE(onScreen()) << during;
        EXPECT_FALSE(notifier->isAnimating()) << during;
        EXPECT_FALSE(pageShowsText()) << during;
        // Longer than a short message's whole life, so a timer or fade left over from before the
        // touch would show itself.
        driver.advance(10);
        EXPECT_FALSE(onScreen()) << during;
    }
}

TEST_F(NotifierTest, AMessageAfterATouchIsNotCutShortByTheFadeTheTouchStopped) {
    // The two moments when a fade is running. Stopping it by touch may leave its ending step still
    // to come, and that step must not hide the message set next.
    for (const double during : {0.1, kFade + 1.6}) {
        show(kShort);
        driver.advance(during);
        driver.tap(CGPointMake(160, 230));
        show(kMedium);
        // Just before the new message's time is up it must still be there, fully faded in, with no
        // sign of the earlier fade.
        driver.advance(kFade + 2.4 - kTick);
        EXPECT_TRUE(onScreen()) << during;
        EXPECT_FALSE(notifier->isAnimating()) << during;
        driver.advance(kTick + kFade);
        EXPECT_FALSE(onScreen()) << during;
    }
}

TEST_F(NotifierTest, NoMessageShowsNothing) {
    driver.window()->addSubview(notifier);
    // With no text the toast stays hidden and starts no fade, even though it is already in the
    // window.
    notifier->setMessage(std::nullopt, true);
    EXPECT_FALSE(onScreen());
    EXPECT_FALSE(notifier->isAnimating());
}

// Records the touches that reach the screen below the toast.
class Backdrop : public UIView {
public:
    using UIView::UIView;
    // The touch is counted and not passed further up, so each tap that reaches this view adds
    // exactly one.
    void touchesEnded(const UITouchSet&, UIEvent*) override { ++taps; }
    int taps = 0;
};

TEST_F(NotifierTest, TakesTouchesOnItsBoxOnlyAndNoneWhileHidden) {
    auto backdrop = std::make_shared<Backdrop>(CGRectMake(0, 0, 320, 480));
    // Added before the toast, so the toast lies above it and gets the first chance at a touch.
    driver.window()->addSubview(backdrop);
    show(kShort);
    driver.advance(kFade);
    // The box runs from 20 to 300 across and from 160 to 260 down, so (10, 400) misses it.
    driver.tap(CGPointMake(10, 400));
    EXPECT_EQ(backdrop->taps, 1) << "beside the box";
    EXPECT_TRUE(onScreen());
    // The hit must be the toast itself and not the web view inside it; otherwise a tap on the text
    // would go to the page and not dismiss the toast.
    EXPECT_EQ(driver.window()->hitTest(CGPointMake(30, 200), nullptr), notifier)
        << "the page inside never gets the touch";
    // This tap dismisses the toast and goes no further, which is why the backdrop's count stays at
    // one.
    driver.tap(CGPointMake(30, 200));
    EXPECT_EQ(backdrop->taps, 1);
    EXPECT_FALSE(onScreen());
    driver.tap(CGPointMake(30, 200));
    EXPECT_EQ(backdrop->taps, 2) << "a hidden toast lets every touch through";
}

TEST(NotifierMessages, AMessageKeptOncePerRunIsIgnoredTheSecondTime) {
    auto notifier = Notifier::create();
    // The first showing is remembered by its text, and that is what the later call is compared
    // with.
    notifier->setMessageIfUnseen(std::string("Welcome back!"));
    // An ordinary message changes the text but is not added to the seen list.
    notifier->setMessage(std::string("something else"));
    notifier->setMessageIfUnseen(std::string("Welcome back!"));
    // No message at all is ignored too: it neither clears the current text nor adds an entry.
    notifier->setMessageIfUnseen(std::nullopt);
    EXPECT_EQ(*notifier->message(), "something else");
    EXPECT_EQ(notifier->seenMessages(), std::vector<std::string>{"Welcome back!"});
    // The toast was never put in a window here, and setting its text has not made it visible.
    EXPECT_TRUE(notifier->isHidden());
}

// The jobs tab as the player sees it after doing a job: the tab bar, the black bar with the logo, a few
// job rows on the grey backdrop, and the toast with the job's outcome over them.
std::shared_ptr<UIView> jobRow(double top, const std::string& name, const std::string& pay) {
    auto row = std::make_shared<UIView>(CGRectMake(0, top, 320, 60));
    // White at 55 per cent opacity, so the grey backdrop shows through the row.
    row->setBackgroundColor(UIColor::colorWithWhite(1, 0.55));
    auto icon = std::make_shared<UIImageView>(UIImage::imageNamed("weapon_icon.png"));
    icon->setFrame(CGRectMake(10, 12, 35, 35));
    row->addSubview(icon);
    auto title = std::make_shared<UILabel>(CGRectMake(55, 10, 250, 20));
    title->setText(name);
    title->setFont(UIFont::boldSystemFontOfSize(15));
    // No background of its own, so the label does not paint over the half-clear row behind it.
    title->setBackgroundColor(std::nullopt);
    row->addSubview(title);
    auto detail = std::make_shared<UILabel>(CGRectMake(55, 32, 250, 18));
    detail->setText(pay);
    detail->setFont(UIFont::systemFontOfSize(13));
    detail->setTextColor(UIColor::colorWithRGB(27, 134, 0));
    detail->setBackgroundColor(std::nullopt);
    row->addSubview(detail);
    return row;
}

TEST_F(NotifierTest, TheOutcomeOfAJobOverTheJobsTabLooksLikeItsReference) {
    std::vector<std::shared_ptr<UIViewController>> tabs;
    const std::pair<const char*, const char*> kTabs[] = {{"Home", "tab_bar_home.png"},
                                                         {"Jobs", "tab_bar_jobs.png"},
                                                         {"Battle", "tab_bar_battle.png"},
                                                         {"Master", "tab_bar_battle_master.png"},
                                                         {"Invite", "tab_bar_invite.png"}};
    std::shared_ptr<UIViewController> jobs;
    for (const auto& [title, picture] : kTabs) {
        auto screen = std::make_shared<UIViewController>();
        screen->setTitle(title);
        auto navigation = UINavigationController::create(screen);
        navigation->navigationBar()->setBarStyle(UIBarStyle::black);
        navigation->setTabBarItem(std::make_shared<UITabBarItem>(title, UIImage::imageNamed(picture), 0));
        // The logo goes on the screen's own navigation item, since the bar shows the item of the
        // screen on top.
        screen->navigationItem()->setTitleView(
            std::make_shared<UIImageView>(UIImage::imageNamed("navigation_bar_logo.png")));
        // Keeps the screen itself and not its navigation controller, because the job rows are
        // added to the screen's view.
        if (std::string(title) == "Jobs") jobs = screen;
        tabs.push_back(navigation);
    }
    auto tabBar = UITabBarController::create();
    tabBar->setViewControllers(tabs);
    driver.window()->addSubview(tabBar->view());
    // Jobs is second in kTabs. The index must match that order, or the rows would be added to a
    // screen that is not showing.
    tabBar->setSelectedIndex(1);

    const auto& view = jobs->view();
    auto backdrop = std::make_shared<UIImageView>(UIImage::imageNamed("gradient_gray_bg.png"));
    // A child is placed in its parent's own coordinates, so it takes the bounds and not the frame.
    backdrop->setFrame(view->bounds());
    view->addSubview(backdrop);
    const std::pair<const char*, const char*> kJobs[] = {{"Chase the Mail Carrier", "Pays ¥120 · 3 energy"},
                                                         {"Guard the Henhouse", "Pays ¥340 · 5 energy"},
                                                         {"Herd the Goats", "Pays ¥910 · 8 energy"},
                                                         {"Raid the Picnic", "Pays ¥2,400 · 12 energy"},
                                                         {"Nap in the Sun", "Pays ¥4,150 · 15 energy"}};
    double top = 6;
    for (const auto& [name, pay] : kJobs) {
        view->addSubview(jobRow(top, name, pay));
        // Rows are 60 high, so a step of 64 leaves a gap of 4; they start at 6, 70, 134, 198 and
        // 262.
        top += 64;
    }

    // Shown last, so that the toast lies over the bars and rows added above.
    show("Job done! You earned <b>¥120</b> and <b>4</b> experience.<br>Your pet is getting stronger.", 280,
         100);
    // The picture is taken when the fade-in has just ended, with the toast at full opacity, so it
    // does not depend on a half-finished fade.
    driver.advance(kFade);
    const auto picture = driver.render();
    EXPECT_TRUE(matchesReferenceImage(picture->cairoSurface(), "web/references/notifier-over-jobs.png"));
}

}  // namespace
