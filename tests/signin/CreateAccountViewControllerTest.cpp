// Account creation against the sandbox: a new account on to the species chooser, a Facebook login that
// finds the account linked to it, a Twitter link that signs the device in, and the refusals each can
// meet.
#include "SignInTestSupport.h"
#include "platform/foundation/Settings.h"
#include "support/FakeFacebookKit.h"

namespace {

// Adds a fake Facebook kit to the sign-in fixture. The kit is installed for the whole process, so
// it has to be put in before launch and taken out after each test.
class CreateAccountTest : public SignInTest {
protected:
    void TearDown() override {
        // The base class destroys the application first, so the kit stays installed for as long as
        // the application exists.
        SignInTest::TearDown();
        FacebookKit::install(nullptr);
    }

    // A new device, on the create-account screen, with Facebook set up.
    void startOnCreateAccount(SandboxApplication::WorldPreparation prepareWorld = {}) {
        SandboxApplication::Options options;
        options.prepareWorld = std::move(prepareWorld);
        // Holding back the launch leaves room to set the Facebook credentials and install the kit
        // before the start-up code runs.
        options.launch = false;
        start(std::move(options));
        // Changes a copy of the current settings and puts it back, so the other settings keep
        // their values.
        Settings settings = Settings::current();
        settings.facebookApiKey = "0a46fc85654be9ab03e7805a8788162e";
        settings.facebookAppSecret = "f93e95f97e0b7ac9193d927d06fb33f4";
        Settings::setCurrent(settings);
        FacebookKit::install(facebook);
        app->launch();
        arrive();
        screen = createAccountScreen();
        ASSERT_NE(screen, nullptr) << driver().dump();
    }
    void expectFailureAlert(const std::string& message) {
        const auto alert = driver().alertShowing();
        ASSERT_TRUE(alert) << driver().dump();
        EXPECT_EQ(alert->title, "Account Creation Failed");
        EXPECT_EQ(alert->message, message);
        EXPECT_EQ(alert->buttons, std::vector<std::string>{"Ok"});
    }

    std::shared_ptr<FakeFacebookKit> facebook = std::make_shared<FakeFacebookKit>();
    std::shared_ptr<CreateAccountViewController> screen;
};

TEST_F(CreateAccountTest, ANewAccountLeadsToTheSpeciesChooserOverThisScreen) {
    startOnCreateAccount();

    driver().tapText("New Account");
    // Checked before arrive(), which handles the answer and so ends the overlay.
    EXPECT_TRUE(shows("Creating Account")) << "the overlay shows while the account is made";
    arrive();

    EXPECT_FALSE(shows("Creating Account"));
    ASSERT_NE(chooser(), nullptr) << driver().dump();
    EXPECT_EQ(chooserPresenter(), screen.get());
    EXPECT_TRUE(session().isLoggedIn());
    // The account is logged in but has no pet yet, which is why the way in leads to the chooser
    // and not home.
    EXPECT_EQ(session().protagonistAnimal(), nullptr);
}

SandboxApplication::WorldPreparation withFacebookAccount() {
    return [](SandboxApplication::World& world, const std::string&) {
        // The account belongs to another phone's udid, so start-up finds nothing for this device
        // and shows the create-account screen. Just the Facebook user 4242 leads to it.
        world["accounts"].push_back({{"udid", "the-players-old-phone"},
                                     {"facebook_user_id", "4242"},
                                     {"animals", {{{"animal_type_id", "2"}, {"name", "Clover"}}}}});
    };
}

TEST_F(CreateAccountTest, AFacebookLoginSignsInTheLinkedAccountAndGoesHome) {
    startOnCreateAccount(withFacebookAccount());
    // The whole log is compared, so exactly one session was asked for. The fake logs the first
    // four characters of the key and of the secret.
    EXPECT_EQ(facebook->log, std::vector<std::string>{"session 0a1b f9e8"});

    driver().tapText("Connect with Facebook");
    EXPECT_EQ(facebook->log.back(), "login dialog");
    // The fake dialog does nothing but log that it was shown; this call tells the session's
    // delegate that the player logged in.
    facebook->logIn(4242);
    EXPECT_TRUE(shows("Linking Account"));
    arrive();

    EXPECT_TRUE(isHome()) << driver().dump();
    EXPECT_EQ(petName(), "Clover");
    EXPECT_TRUE(session().isFacebookUser());
}

TEST_F(CreateAccountTest, RefusalsAreShownAndLeaveThisScreenUsable) {
    startOnCreateAccount(withFacebookAccount());

    // The world links 4242 and not 77, so the server refuses this login.
    facebook->logIn(77);
    arrive();
    expectFailureAlert("No account is linked to this Facebook login.");
    EXPECT_FALSE(shows("Linking Account"));
    driver().tapAlertButton("Ok");

    // The Twitter page linked the player, but this device still has no account of its own.
    screen->didFinishAttemptedLink(true);
    // A finished link goes on to sign in by device. The one account carries another phone's udid,
    // so that sign-in is refused as well.
    EXPECT_TRUE(shows("Logging In"));
    arrive();
    expectFailureAlert("No account is linked to this device yet.");
    driver().tapAlertButton("Ok");

    // Called directly, with no server answer behind it, so the alert falls back to its general
    // text and shows without arrive().
    screen->failedCreatingUser();
    expectFailureAlert("Unknown Error");
    driver().tapAlertButton("Ok");

    // Compares the pointers: the same screen object is still up after three refusals, not a new
    // one presented in its place.
    EXPECT_EQ(createAccountScreen(), screen);
    EXPECT_FALSE(session().isLoggedIn());
}

TEST_F(CreateAccountTest, AFailedTwitterLinkClosesThePageAndShowsThisScreenAgain) {
    startOnCreateAccount();
    auto page = std::make_shared<UIViewController>();
    screen->presentModalViewController(UINavigationController::create(page), true);
    // Lets the page finish sliding in before the failed link closes it.
    arrive();

    screen->didFinishAttemptedLink(false);
    arrive();
    EXPECT_EQ(screen->modalViewController(), nullptr);
    EXPECT_EQ(createAccountScreen(), screen);
}

TEST_F(CreateAccountTest, TwitterSignInSaysItIsNotAvailableYet) {
    startOnCreateAccount();

    driver().tapText("Sign in with Twitter");
    const auto alert = driver().alertShowing();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->message, "Signing in with Twitter is not available yet.");
}

}  // namespace
