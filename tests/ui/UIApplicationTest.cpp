/*
 * Exercises the one shared application object: the calls it passes to its delegate, its list of
 * windows, the addresses it agrees to open and the screen's size. Windows enter its list by being
 * constructed, so the tests never register them, and the application is reset after each test to
 * keep windows and opened addresses from carrying over.
 */
#include "platform/ui/UIApplication.h"

#include <gtest/gtest.h>

#include "platform/ui/UIScreen.h"
#include "platform/ui/UIWindow.h"

namespace {

class UIApplicationTest : public ::testing::Test {
protected:
    void TearDown() override { UIApplication::resetForTests(); }
    std::shared_ptr<UIApplication> app = UIApplication::sharedApplication();
};

class LifecycleLog : public UIApplicationDelegate {
public:
    void applicationDidFinishLaunching(UIApplication&) override { calls += "launched "; }
    void applicationWillTerminate(UIApplication&) override { calls += "terminating "; }
    void applicationDidReceiveMemoryWarning(UIApplication&) override { calls += "memory "; }
    std::string calls;
};

TEST_F(UIApplicationTest, TellsItsDelegateWhatTheSystemTellsIt) {
    auto delegate = std::make_shared<LifecycleLog>();
    app->setDelegate(delegate);
    app->finishLaunching();
    app->receiveMemoryWarning();
    app->terminate();
    EXPECT_EQ(delegate->calls, "launched memory terminating ");
}

TEST_F(UIApplicationTest, TheKeyWindowIsTheOneMadeKeyElseTheFirst) {
    EXPECT_EQ(app->keyWindow(), nullptr);
    auto first = std::make_shared<UIWindow>(), second = std::make_shared<UIWindow>();
    EXPECT_EQ(app->windows(), (std::vector<std::shared_ptr<UIWindow>>{first, second}));
    // No window has been made key yet, so the first one created stands in, even though nothing has
    // shown it.
    EXPECT_EQ(app->keyWindow(), first);
    EXPECT_TRUE(second->isHidden());
    second->makeKeyAndVisible();
    EXPECT_FALSE(second->isHidden());
    EXPECT_EQ(app->keyWindow(), second);
    EXPECT_TRUE(second->isKeyWindow());
    // The application's list does not keep a window alive. Once the test lets go of the key
    // window, the answer falls back to the first.
    second.reset();
    EXPECT_EQ(app->keyWindow(), first);
}

struct UrlCase {
    const char* url;
    bool opens;
};
const UrlCase kUrlCases[] = {
    {"http://example.com/page", true},
    {"HTTPS://example.com/?a=1;b=$(rm -rf ~)", true},  // handed on as one argument, never to a shell
    {"local://close", false},
    {"file:///etc/passwd", false},
    {"javascript:alert(1)", false},
    {"mailto:someone@example.com", false},
    {"", false},
};

TEST_F(UIApplicationTest, OpensOnlyWebAddressesAndRecordsThem) {
    std::vector<std::string> launched;
    // Stands in for the real launcher and notes what it is handed, so the test can show that
    // refused addresses never get that far.
    app->setURLLauncher([&](const std::string& url) { launched.push_back(url); });
    std::vector<std::string> expected;
    for (const auto& c : kUrlCases) {
        EXPECT_EQ(app->openURL(c.url), c.opens) << c.url;
        if (c.opens) expected.push_back(c.url);
    }
    EXPECT_EQ(app->openedURLs(), expected);
    EXPECT_EQ(launched, expected);
}

TEST_F(UIApplicationTest, TheScreenLeavesTheStatusBarOutOfTheApplicationFrame) {
    EXPECT_EQ(UIScreen::mainScreen().bounds(), CGRectMake(0, 0, 320, 480));
    // The status bar takes the top 20 points, leaving 480 - 20 = 460.
    EXPECT_EQ(UIScreen::mainScreen().applicationFrame(), CGRectMake(0, 20, 320, 460));
}

}  // namespace
