// Signing in at start against the sandbox: where a returning and a new device end up, the social
// network joined with the start-up answer's credentials, the server's start-up message that may stop
// the way in, and a first battle named by the sign-in answer.
#include <filesystem>

#include "SignInTestSupport.h"
#include "TopLevelController.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/PropertyList.h"
#include "platform/media/SystemSound.h"

namespace {

// Builds a world with a start-up message and, if given, an account. Both are captured by value
// because the preparation runs after this function has returned.
SandboxApplication::WorldPreparation withMessage(Json message, SandboxApplication::WorldPreparation account) {
    return [message, account](SandboxApplication::World& world, const std::string& udid) {
        world["initial_message"] = message;
        // An empty std::function throws when called, so a missing account preparation is skipped.
        if (account) account(world, udid);
    };
}

TEST_F(SignInTest, AReturningDeviceSignsInWithItsPetAndGoesStraightHome) {
    start(SandboxApplication::withAccount("Rusty"));

    EXPECT_TRUE(isHome()) << driver().dump();
    EXPECT_TRUE(session().isLoggedIn());
    EXPECT_EQ(petName(), "Rusty");
    // The count is reset in SetUp, so 1 means this start alone launched the network, and did so
    // once.
    EXPECT_EQ(SocialNetworkPlatform::shared().launchCount(), 1);
}

TEST_F(SignInTest, ANewDeviceIsOfferedTheWaysIn) {
    start();

    ASSERT_NE(createAccountScreen(), nullptr) << driver().dump();
    EXPECT_FALSE(session().isLoggedIn());
    for (const char* text : {"New Account", "Sign in with Twitter"}) EXPECT_TRUE(shows(text)) << text;
    // The answer that said "no account" still carried the social network's credentials.
    EXPECT_EQ(SocialNetworkPlatform::shared().launchCount(), 1);
}

TEST_F(SignInTest, TheSocialNetworkStartsOnlyWithBothCredentials) {
    struct Case {
        // Json rather than a string, so that a row can hold null for a credential that is left out
        // altogether.
        Json key, secret;
        int launches;
    };
    const Case cases[] = {{"network-key", "network-secret", 1},
                          {"network-key", "", 0},
                          {"", "network-secret", 0},
                          {nullptr, "s", 0}};
    for (const Case& c : cases) {
        // The platform is shared by the whole process; without the reset, the launch from the
        // first row would still be counted in the second.
        SocialNetworkPlatform::resetForTests();
        start([&c](SandboxApplication::World& world, const std::string&) {
            // A null here leaves the credential out of the answer.
            for (auto [name, value] : {std::pair{"pp_oauth_key", c.key}, {"pp_oauth_secret", c.secret}}) {
                // Null removes the entry from the world, while any other value is written into it.
                if (value.is_null())
                    world.erase(name);
                else
                    world[name] = value;
            }
        });
        EXPECT_EQ(SocialNetworkPlatform::shared().launchCount(), c.launches) << c.key << " " << c.secret;
        // start() builds the new application before its assignment drops the old one, so without
        // this two would be alive at once.
        app.reset();
    }
}

TEST_F(SignInTest, TheStartUpSoundPlaysWithoutVibration) {
    SandboxApplication::Options options;
    // The session file must be on disk before the launch, so the launch is held back until it is
    // written.
    options.launch = false;
    start(std::move(options));
    // Both switches on, as an earlier run left them.
    const auto list = binaryPropertyList(Json{{"sound", "1"}, {"vibration", "1"}});
    // The && stops before the dereference if the list could not be encoded.
    ASSERT_TRUE(list && writeFile(documentsDirectory() + "/session.plist", *list));
    app->launch();
    arrive();

    // Asserted first because front() on an empty list is undefined.
    ASSERT_FALSE(app->sounds().played().empty());
    EXPECT_EQ(app->sounds().played().front(), "startup");
    for (const auto& played : app->sounds().played()) EXPECT_NE(played, RecordingSoundPlayer::kVibration);
}

// The start-up message shows before anything else; dismissing it goes on, unless the server said stop.
TEST_F(SignInTest, TheStartUpMessageShowsFirstAndMayStopTheWayIn) {
    struct Case {
        const char* name;
        Json message;
        const char* title;
        bool goesOn;
    };
    // A null title and a missing one both give "Alert". The way in stops for stop_login "1" but
    // goes on for "yes", so the field's mere presence is not enough.
    const Case cases[] = {
        {"titled", {{"text", "Double money today!"}, {"title", "News"}}, "News", true},
        {"null title", {{"text", "Double money today!"}, {"title", nullptr}}, "Alert", true},
        {"untitled", {{"text", "Double money today!"}}, "Alert", true},
        {"stop",
         {{"text", "Back soon."}, {"title", "Maintenance"}, {"stop_login", "1"}},
         "Maintenance",
         false},
        {"stop not 1", {{"text", "Back soon."}, {"stop_login", "yes"}}, "Alert", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start(withMessage(c.message, SandboxApplication::withAccount("Rusty")));

        const auto alert = driver().alertShowing();
        ASSERT_TRUE(alert) << driver().dump();
        EXPECT_EQ(alert->title, c.title);
        EXPECT_EQ(alert->message, c.message["text"]);
        EXPECT_EQ(alert->buttons, std::vector<std::string>{"OK"});
        // The sign-in has already succeeded behind the message; what the message holds up is
        // leaving the sign-in screen.
        EXPECT_TRUE(session().isLoggedIn());
        EXPECT_NE(signInScreen(), nullptr) << "nothing goes on while the message shows";

        driver().tapAlertButton("OK");
        arrive();
        EXPECT_EQ(isHome(), c.goesOn) << driver().dump();
        // The sign-in screen stays exactly when the way in was stopped. The session remains logged
        // in either way, as the next check shows.
        EXPECT_EQ(signInScreen() != nullptr, !c.goesOn);
        EXPECT_TRUE(session().isLoggedIn());
        EXPECT_FALSE(driver().alertShowing());
        app.reset();
    }
}

// Reports what the tabs hear, so a test can tell whether they heard it before the battle opened.
class RecordingTab : public UIViewController, public TopLevelController {
public:
    // Keeps a reference to the test's own list, so the list must still exist whenever a handler is
    // called.
    explicit RecordingTab(std::vector<std::string>& log) : log_(log) {}
    void handleRevive() override { log_.push_back("revive"); }
    void handleDeath() override { log_.push_back("death"); }
    void handleLogout() override { log_.push_back("logout"); }
    void handleLogin() override { log_.push_back("login"); }
    // Leaves no entry, so being selected cannot disturb the order of login and revive that the
    // test compares.
    void handleSelected() override {}

private:
    std::vector<std::string>& log_;
};

// Adds a first battle to the world, then runs the account preparation. That one is called without
// a check, so it must not be empty.
SandboxApplication::WorldPreparation withFirstBattle(SandboxApplication::WorldPreparation account) {
    return [account](SandboxApplication::World& world, const std::string& udid) {
        // The hp of "-4" is what the test later expects as the first action's hp, so the key names
        // and their spelling matter here.
        world["initial_battle"] = {{"battle_id", "b-77"},
                                   {"challenger", {{"id", "901"}, {"name", "Bandit"}, {"level", "2"}}},
                                   {"inital_battle_action_result", {{"hp", "-4"}}}};
        account(world, udid);
    };
}

TEST_F(SignInTest, ASignInThatNamesABattleOpensItOverTheSignInScreenAfterTheTabsHeardOfTheLogin) {
    recordFirstBattles();
    SandboxApplication::Options options;
    options.prepareWorld = withFirstBattle(SandboxApplication::withAccount("Rusty"));
    options.launch = false;
    start(std::move(options));
    // No arrive() yet: launching starts the sign-in, and its answer waits until the tabs and the
    // battle maker are in place.
    app->launch();
    // The tabs are swapped for recording ones before the start-up answer arrives.
    std::vector<std::string> heard;
    app->application()->tabManager()->setViewControllers({std::make_shared<RecordingTab>(heard)});
    std::vector<std::string> heardBeforeBattle;
    InitialLoginViewController::setBattleScreenMaker(
        [this, &heard, &heardBeforeBattle](const std::shared_ptr<Animal>& opponent, const Text& battleId,
                                           const std::shared_ptr<ActionResult>& firstAction) {
            // Copies the list at the moment the battle screen is made. Checking the list after
            // arrive() would not tell whether the tabs heard before or after.
            heardBeforeBattle = heard;
            battle = BattleOpening{opponent->name().value_or(""), battleId, firstAction->hp,
                                   std::make_shared<UIViewController>()};
            // Returns the very screen that was recorded, so the test can compare pointers to see
            // that it was presented.
            return battle->screen;
        });
    arrive();

    ASSERT_TRUE(battle) << driver().dump();
    EXPECT_EQ(battle->opponentName, "Bandit");
    EXPECT_EQ(battle->battleId, "b-77");
    EXPECT_EQ(battle->firstActionHp, "-4");
    ASSERT_NE(signInScreen(), nullptr);
    EXPECT_EQ(signInScreen()->modalViewController(), battle->screen);
    // Both the contents and the order count: login, then revive, and nothing else before the
    // battle opened.
    EXPECT_EQ(heardBeforeBattle, (std::vector<std::string>{"login", "revive"}));
}

TEST_F(SignInTest, WithNoBattleScreenYetASignInThatNamesABattleGoesHome) {
    // No maker is set in this test, and TearDown clears the one a former test left, so the named
    // battle has no screen to open.
    start(withFirstBattle(SandboxApplication::withAccount("Rusty")));

    EXPECT_TRUE(isHome()) << driver().dump();
}

TEST_F(SignInTest, AnAccountWithoutAPetIsSentToTheSpeciesChooserOverTheSignInScreen) {
    start([](SandboxApplication::World& world, const std::string& udid) {
        // The account carries this device's udid but lists no animals, so the sign-in succeeds
        // without a pet.
        world["accounts"].push_back({{"udid", udid}});
    });

    ASSERT_NE(chooser(), nullptr) << driver().dump();
    EXPECT_EQ(chooserPresenter(), signInScreen().get());
    EXPECT_TRUE(showsSpeciesRows()) << "the chooser loads the sandbox's species";
    EXPECT_TRUE(session().isLoggedIn());
    EXPECT_EQ(session().protagonistAnimal(), nullptr);
}

TEST_F(SignInTest, ASuccessWithoutACompleteSessionLeavesTheScreenShowingAsItIs) {
    start();
    const auto createAccount = createAccountScreen();
    ASSERT_NE(createAccount, nullptr);

    // Hands the screen an answer that reports success, but whose session holds just a user id and
    // a session key.
    signInScreen()->handleSuccessfulLogin(
        Json{{"response", 1}, {"session", {{"user_id", "1001"}, {"session_key", "k"}}}});
    arrive();
    EXPECT_FALSE(session().isLoggedIn());
    // The same object as before the call, so the screen was neither closed nor presented anew.
    EXPECT_EQ(createAccountScreen(), createAccount);
    EXPECT_EQ(chooser(), nullptr);
    EXPECT_FALSE(driver().alertShowing());
}

}  // namespace
