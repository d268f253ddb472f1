// The login button as interface files make it: its style, and a tap that shows the installed kit's
// login dialog for the button's session, or says that Facebook is not available.
#include "platform/kits/FBLoginButton.h"

#include <gtest/gtest.h>

#include "platform/foundation/Json.h"
#include "platform/graphics/UIImage.h"
#include "platform/shell/HeadlessDriver.h"
#include "platform/ui/UIInterfaceLoader.h"
#include "platform/ui/UIViewController.h"
#include "platform/ui/UIWindow.h"
#include "support/FakeFacebookKit.h"
#include "support/ReferenceImage.h"

namespace {

// Loads login buttons through the real interface loader from a small JSON document, then checks
// their style, their look and what a tap leads to. buttonFromFile turns a style value into a
// button in the driver's window, so taps found by text and rendered pixels pass through the view
// tree. The installed kit is shared by the whole process: a test installs the fake one when it
// needs it and TearDown takes it out, so the next test starts without one.
class FBLoginButtonTest : public ::testing::Test {
protected:
    void TearDown() override { FacebookKit::install(nullptr); }

    std::shared_ptr<FBLoginButton> buttonFromFile(const Json& style) {
        Json button = {{"class", "FBLoginButton"}, {"frame", {20, 310, 280, 46}}};
        // A null style leaves the key out of the document altogether, which is a different case
        // from a style of 0.
        if (!style.is_null()) button["style"] = style;
        const Json document = {{"views", {button}}};
        auto views = UIInterfaceLoader::shared().loadDocument(document, *owner, "CreateAccountView");
        // The cast gives null if the loader made some other class; the button then stays out of
        // the window and the caller's ASSERT_TRUE stops the test.
        auto loaded = std::dynamic_pointer_cast<FBLoginButton>(views.at(0));
        if (loaded) driver.window()->addSubview(loaded);
        return loaded;
    }

    HeadlessDriver driver;
    std::shared_ptr<UIViewController> owner = std::make_shared<UIViewController>();
    std::shared_ptr<FakeFacebookKit> kit = std::make_shared<FakeFacebookKit>();
};

TEST_F(FBLoginButtonTest, AnInterfaceFileGivesTheButtonItsStyle) {
    const struct {
        Json style;
        int expected;
        const char* title;
    } cases[] = {
        {Json(), 0, "Connect"},
        {0, 0, "Connect"},
        {1, 1, "Connect with Facebook"},
        {7, 0, "Connect"},
    };
    for (const auto& c : cases) {
        auto button = buttonFromFile(c.style);
        ASSERT_TRUE(button);
        EXPECT_EQ(button->style(), c.expected) << c.style;
        EXPECT_EQ(button->currentTitle(), c.title) << c.style;
        button->removeFromSuperview();
    }
    // A number that is no known style falls back to style 0, as 7 does in the table, but a value
    // of the wrong type makes loading throw.
    EXPECT_THROW(buttonFromFile("wide"), NamedException);
}

TEST_F(FBLoginButtonTest, ATapShowsTheLoginDialogOfTheButtonsSession) {
    FacebookKit::install(kit);
    auto button = buttonFromFile(1);
    ASSERT_TRUE(button);
    button->setSession(kit->sessionForApplication("key-of-the-app", "secret-of-the-app", {}));

    driver.tapText("Connect with Facebook");

    // The fake notes the first four characters of key and secret, so "key-of-the-app" and
    // "secret-of-the-app" appear as "key- secr". Comparing the whole list also shows that one tap
    // opens one dialog.
    EXPECT_EQ(kit->log, (std::vector<std::string>{"session key- secr", "login dialog"}));
}

TEST_F(FBLoginButtonTest, WithoutAKitOrASessionFacebookIsNotAvailable) {
    auto button = buttonFromFile(1);
    ASSERT_TRUE(button);
    driver.tapText("Connect with Facebook");
    EXPECT_TRUE(driver.findByText("Facebook is not available here."));
    // The message has to be closed before the second half, or the search below could find this one
    // instead of a new one.
    driver.tapText("OK");

    FacebookKit::install(kit);
    driver.tapText("Connect with Facebook");
    EXPECT_TRUE(driver.findByText("Facebook is not available here."));
    // A kit is installed now but the button has no session, and the empty log shows that the kit
    // was not asked for a dialog.
    EXPECT_TRUE(kit->log.empty());
}

TEST_F(FBLoginButtonTest, TheWideButtonLooksLikeFacebooks) {
    driver.window()->setBackgroundColor(UIColor::whiteColor());
    ASSERT_TRUE(buttonFromFile(1));
    EXPECT_TRUE(matchesReferenceImage(driver.render()->cairoSurface(), "kits/references/login-button.png"));
}

}  // namespace
