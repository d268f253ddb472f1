// The way in as the player sees it: the sign-in splash, the account-creation screen and the welcome
// after adoption, each compared with its reference picture.
#include "PostNewAccountViewController.h"
#include "SignInTestSupport.h"
#include "platform/graphics/UIImage.h"
#include "support/ReferenceImage.h"

namespace {

class SignInScreensPictureTest : public SignInTest {
protected:
    ::testing::AssertionResult looksLike(const std::string& reference) {
        // Renders the screen as it stands now, so slides and alerts must be over before this is
        // called. References are named relative to signin/references.
        return matchesReferenceImage(driver().render()->cairoSurface(), "signin/references/" + reference);
    }
};

TEST_F(SignInScreensPictureTest, TheSignInSplashStaysAfterAStoppingMessage) {
    start([](SandboxApplication::World& world, const std::string& udid) {
        world["initial_message"] = {{"text", "Back soon."}, {"stop_login", "1"}};
        // withAccount returns a preparation, which is run at once on the same world to add the
        // pet's account beside the message.
        SandboxApplication::withAccount("Rusty")(world, udid);
    });
    // The alert would cover the splash in the picture. Since stop_login is "1", dismissing it
    // leaves the splash up.
    driver().tapAlertButton("OK");
    arrive();
    EXPECT_TRUE(looksLike("sign_in.png"));
}

TEST_F(SignInScreensPictureTest, TheCreateAccountScreen) {
    start();
    // start() has already waited for the answers and the slide, so the picture shows the screen at
    // rest.
    EXPECT_TRUE(looksLike("create_account.png"));
}

TEST_F(SignInScreensPictureTest, TheWelcomeAfterAdoption) {
    start();
    driver().tapText("New Account");
    arrive();
    ASSERT_NE(chooser(), nullptr);
    chooser()->navigationController()->pushViewController(std::make_shared<PostNewAccountViewController>(),
                                                          false);
    arrive();
    EXPECT_TRUE(looksLike("post_new_account.png"));
}

}  // namespace
