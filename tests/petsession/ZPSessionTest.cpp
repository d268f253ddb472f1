/*
 * Checks the player's session from sign-in to the Facebook link: which account fields are taken
 * over, what is kept on disk, how a pet is replaced and when outside services are started. Tests
 * feed login() a server answer built by signIn(), then drive the session and compare its state
 * with what the fake server, the fake Facebook kit and the recorders saw. The session, the social
 * platform and the installed kit are process-wide, so the fixture resets them around each test,
 * and tables that need a fresh account also reset the session for each row.
 */
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "AchievementRemoteCollection.h"
#include "ActionResult.h"
#include "support/FakeFacebookKit.h"
#include "PetFixture.h"
#include "ZPSession.h"
#include "ZPSessionPresenter.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/PropertyList.h"
#include "platform/kits/FacebookKit.h"
#include "platform/kits/SocialNetworkPlatform.h"

namespace {

using Strings = std::vector<std::string>;

// Keeps overlays, hides and alerts in one list, so a test can check their order as well as their
// texts.
struct RecordedPresenter : ZPSessionPresenter {
    std::vector<std::string> shown;
    void showLoadingOverlayWithText(const std::string& text) override { shown.push_back("overlay " + text); }
    void hideLoadingOverlay() override { shown.push_back("hide"); }
    void alertWithTitle(const std::string& title, const std::string& message) override {
        shown.push_back("alert " + title + ": " + message);
    }
};

// Records only the ids of the logins passed on to it, which shows whether and how often the
// session forwarded one.
struct RecordedLogins : FBSessionDelegate {
    std::vector<uint64_t> ids;
    void sessionDidLogin(const std::shared_ptr<FBSession>&, uint64_t id) override { ids.push_back(id); }
};

// Keeps bare addresses for comparison and owns nothing, so a test must hold the pets itself for as
// long as it compares them.
struct RecordedPetChanges : KeyValueObserver {
    std::vector<std::pair<const void*, const void*>> changes;
    void observeValueForKeyPath(const std::string&, const KeyValueObservable&, const ObservedValue& oldValue,
                                const ObservedValue& newValue) override {
        changes.emplace_back(oldValue.objectIdentity(), newValue.objectIdentity());
    }
};

class ZPSessionTest : public PetFixture {
protected:
    // The base fixture goes first; the session is then reset before it is given its presenter.
    void SetUp() override {
        PetFixture::SetUp();
        ZPSession::resetForTests();
        SocialNetworkPlatform::resetForTests();
        FacebookKit::install(kit);
        ZPSession::setPresenter(presenter);
    }
    void TearDown() override {
        PetFixture::TearDown();
        ZPSession::resetForTests();
        SocialNetworkPlatform::resetForTests();
        FacebookKit::install(nullptr);
    }

    std::string sessionFile() const { return folder / "data/Documents/session.plist"; }
    // Gives null when there is no file to read and a plain text when the bytes are not a
    // dictionary, so either failure shows up as a clear mismatch in a comparison.
    Json fileContents() const {
        const auto bytes = readFile(sessionFile());
        return bytes ? propertyListDictionary(*bytes).value_or(Json("not a dictionary")) : Json();
    }
    // The folder may not exist yet, so it is made first. A failed ASSERT only leaves this helper;
    // it does not end the calling test.
    void writeFile(const Json& list) {
        std::filesystem::create_directories(std::filesystem::path(sessionFile()).parent_path());
        ASSERT_TRUE(writeFileAtomically(sessionFile(), *binaryPropertyList(list)));
    }

    // Builds a complete, accepted sign-in answer. Fields in account go inside "session" and those
    // in top beside it; a key that is already there is replaced.
    static Json signIn(const Json& account = Json::object(), const Json& top = Json::object()) {
        Json session = {{"user_id", "314"}, {"call_id", 1700000123}, {"session_key", "k"}, {"secret", "s"}};
        session.update(account);
        Json answer = {{"response", 1}, {"session", session}};
        answer.update(top);
        return answer;
    }
    // Health is 10 of 10, so the pet starts out full.
    static Json petFields(const char* id) { return {{"id", id}, {"hp", "10"}, {"hp_max", "10"}}; }

    std::shared_ptr<FakeFacebookKit> kit = std::make_shared<FakeFacebookKit>();
    std::shared_ptr<RecordedPresenter> presenter = std::make_shared<RecordedPresenter>();
};

// --- The saved switches ---

TEST_F(ZPSessionTest, AFirstLaunchHasBothSwitchesOffUntilTheSignInTurnsSoundsOn) {
    // With no file written, both switches start off. The sign-in brings a setting for sounds only,
    // so vibration stays off.
    ZPSession& session = ZPSession::sharedManager();
    EXPECT_FALSE(session.canPlaySounds());
    EXPECT_FALSE(session.canPlayVibration());

    ASSERT_TRUE(session.login(std::nullopt, std::nullopt, signIn({{"settings_sound_effects", "1"}})));
    EXPECT_TRUE(session.canPlaySounds());
    EXPECT_FALSE(session.canPlayVibration());
}

TEST_F(ZPSessionTest, TheFileKeepsExactlyTheTwoSwitchesAndNothingOfTheSignIn) {
    // The file has to be in place before the session is first asked for, because the switches are
    // read from it without any explicit load.
    writeFile({{"sound", "0"}, {"vibration", "1"}, {"user_id", "99"}, {"username", "rex"}});
    ZPSession& session = ZPSession::sharedManager();
    EXPECT_FALSE(session.canPlaySounds());
    EXPECT_TRUE(session.canPlayVibration());
    ASSERT_TRUE(session.login("rex", "password", signIn({{"settings_sound_effects", "1"}})));

    // Sound was "0" in the file and is now "1" from the sign-in, while vibration keeps its loaded
    // value. The user id and name that stood in the old file are gone after saving.
    session.saveSession();
    EXPECT_EQ(fileContents(), (Json{{"sound", "1"}, {"vibration", "1"}}));
}

// --- Sign-in ---

TEST_F(ZPSessionTest, SignInReadsTheAccountOnlyFromACompleteSession) {
    // The first row has an animal but no secret: an incomplete session must be turned down as a
    // whole, so no pet is made either. A null animal counts the same as a missing one.
    const struct {
        const char* name;
        Json answer;
        bool signedIn;
        bool hasPet;
    } cases[] = {
        {"no secret",
         {{"response", 1},
          {"session", {{"user_id", "1"}, {"call_id", 1}, {"session_key", "k"}}},
          {"animal", petFields("7")}},
         false,
         false},
        {"no animal", signIn(), true, false},
        {"a null animal", signIn(Json::object(), {{"animal", nullptr}}), true, false},
        {"an animal", signIn(Json::object(), {{"animal", petFields("7")}}), true, true},
    };
    for (const auto& c : cases) {
        // Without a new session for each row, a pet from an earlier row could still be there.
        ZPSession::resetForTests();
        ZPSession& session = ZPSession::sharedManager();
        EXPECT_EQ(session.login(std::nullopt, std::nullopt, c.answer), c.signedIn) << c.name;
        EXPECT_EQ(session.protagonistAnimal() != nullptr, c.hasPet) << c.name;
    }
}

// Only the text "1" sets a flag. The text "true" and the number 1 both read as false, as the two
// rows for the verified email and the Facebook invite show.
TEST_F(ZPSessionTest, AccountFlagsAreTrueOnlyForTheText1AndEmptyTextsAreNone) {
    ZPSession& session = ZPSession::sharedManager();
    ASSERT_TRUE(session.login(std::nullopt, std::nullopt,
                              signIn({{"email", ""},
                                      {"email_verified", "true"},
                                      {"hide_email_invite", "1"},
                                      {"hide_facebook_invite", 1},
                                      {"sr_offer_id", "offer-9"},
                                      {"twitter_user_id", "tw-1"},
                                      {"toplist_keys", {"level", "money"}}})));
    EXPECT_EQ(session.email(), std::nullopt);
    EXPECT_FALSE(session.isEmailVerified());
    EXPECT_TRUE(session.hideEmailInvite());
    EXPECT_FALSE(session.hideFacebookInvite());
    EXPECT_EQ(session.offerId(), "offer-9");
    EXPECT_TRUE(session.isTwitterUser());
    EXPECT_EQ(session.topListKeys(), (Json{"level", "money"}));
}

// The id may come as text or as a number. "0", an empty text and null all mean that no Facebook
// account is linked.
TEST_F(ZPSessionTest, OnlyARealFacebookIdMakesAFacebookUser) {
    const struct {
        Json id;
        bool facebookUser;
    } cases[] = {{"0", false}, {"", false}, {nullptr, false}, {"100001", true}, {100001, true}};
    for (const auto& c : cases) {
        ZPSession::resetForTests();
        ZPSession& session = ZPSession::sharedManager();
        ASSERT_TRUE(session.login(std::nullopt, std::nullopt, signIn({{"facebook_user_id", c.id}})));
        EXPECT_EQ(session.isFacebookUser(), c.facebookUser) << c.id;
    }
}

// --- Replacing the pet ---

TEST_F(ZPSessionTest, ANewPetRetiresTheOldOneAndTellsObserversBoth) {
    ZPSession& session = ZPSession::sharedManager();
    ASSERT_TRUE(
        session.login(std::nullopt, std::nullopt, signIn(Json::object(), {{"animal", petFields("7")}})));
    // Holding the old pet here keeps it alive after the swap, so its state and address can still
    // be checked.
    const auto old = session.protagonistAnimal();
    const auto changes = std::make_shared<RecordedPetChanges>();
    session.registerObserverForProtagonistAnimal(changes);
    // A second observer, on the old pet itself, gives the swap something to remove; otherwise an
    // observer count of zero would prove nothing.
    const auto hud = std::make_shared<RecordedPetChanges>();
    old->registerObserverToAllProperties(hud);
    // Set to true so that the swap's effect can be seen: a new pet makes the achievements count as
    // not loaded.
    session.availableAchievements()->setCompletedInitialLoad(true);

    const auto adopted = ProtagonistAnimal::create(petFields("8"));
    session.setProtagonistAnimal(adopted);

    // One swap gives one notice, which carries both the old pet and the new one.
    ASSERT_EQ(changes->changes.size(), 1u);
    EXPECT_EQ(changes->changes[0].first, old.get());
    EXPECT_EQ(changes->changes[0].second, adopted.get());
    EXPECT_TRUE(old->isRetired());
    EXPECT_EQ(old->observerCount(), 0u);
    EXPECT_FALSE(adopted->isRetired());
    EXPECT_FALSE(session.availableAchievements()->completedInitialLoad());
    tick(10);  // only the new pet polls
    EXPECT_EQ(callsOf("animal.getExternalActions"), 1u);
}

// --- The social gaming network ---

TEST_F(ZPSessionTest, TheNetworkIsLaunchedOnceAndOnlyWithBothCredentials) {
    // A launch needs a key and a secret that is not empty. An incomplete attempt does not use up
    // the single launch, so the second row still launches. A later pair replaces the kept secret
    // but does not launch again.
    const struct {
        const char* name;
        std::vector<std::pair<Text, Text>> answers;
        int launches;
        Text keptSecret;
    } cases[] = {
        {"both", {{"key", "secret"}}, 1, "secret"},
        {"an empty secret, then both", {{"key", ""}, {"key", "secret"}}, 1, "secret"},
        {"none", {{std::nullopt, std::nullopt}}, 0, std::nullopt},
        {"both twice", {{"key", "secret"}, {"key2", "secret2"}}, 1, "secret2"},
    };
    for (const auto& c : cases) {
        // Both singletons hold state from the row before: the session its secret, the platform its
        // launch count.
        ZPSession::resetForTests();
        SocialNetworkPlatform::resetForTests();
        ZPSession& session = ZPSession::sharedManager();
        for (const auto& [key, secret] : c.answers) session.launchPlusPlusWithOAuthKey(key, secret);
        EXPECT_EQ(SocialNetworkPlatform::shared().launchCount(), c.launches) << c.name;
        EXPECT_EQ(session.platformOAuthClientSecret(), c.keptSecret) << c.name;
        EXPECT_EQ(SocialNetworkPlatform::shared().isSignedIn(), c.launches == 1) << c.name;
    }
}

// --- The Facebook link ---

TEST_F(ZPSessionTest, TheFacebookLinkFlow) {
    // The account's Facebook id picks the request: without one the login is linked, with "555" the
    // existing link is refreshed. The login is passed on only when the server accepts. A refusal
    // shows the server's message in both flows, but a failure without a readable answer gives
    // "Unknown Error" when linking and stays silent when refreshing. An account that was already
    // linked stays so even after a refused refresh.
    const struct {
        const char* name;
        Json facebookUserId;
        FakeAnswer answer;
        Strings calls;
        Strings shown;
        std::vector<uint64_t> forwarded;
        bool facebookUserAfter;
    } cases[] = {
        {"a new link",
         nullptr,
         FakeAnswer::json({{"response", 1}, {"facebook_user_id", "555"}}),
         {"account.linkToFacebook"},
         {"overlay Linking to Facebook", "hide"},
         {555},
         true},
        {"a refused link",
         nullptr,
         FakeAnswer::json({{"response", 3}, {"response_message", "Taken"}}),
         {"account.linkToFacebook"},
         {"overlay Linking to Facebook", "hide", "alert Unable To Link: Taken"},
         {},
         false},
        {"a failed link",
         nullptr,
         FakeAnswer::text("<html>"),
         {"account.linkToFacebook"},
         {"overlay Linking to Facebook", "hide", "alert Unable To Link: Unknown Error"},
         {},
         false},
        {"a refresh",
         "555",
         FakeAnswer::json({{"response", 1}}),
         {"account.updateIphoneFBSession"},
         {"overlay Updating Facebook Link", "hide"},
         {555},
         true},
        {"a refused refresh",
         "555",
         FakeAnswer::json({{"response", 0}, {"response_message", "Expired"}}),
         {"account.updateIphoneFBSession"},
         {"overlay Updating Facebook Link", "hide", "alert Unable To Update: Expired"},
         {},
         true},
        {"a failed refresh",
         "555",
         FakeAnswer::text("<html>"),
         {"account.updateIphoneFBSession"},
         {"overlay Updating Facebook Link", "hide"},
         {},
         true},
    };
    for (const auto& c : cases) {
        ZPSession::resetForTests();
        presenter->shown.clear();
        // The server's record of requests goes on across rows, so only those after this point
        // belong to the row.
        const size_t before = server.requestCount();
        server.answerNext(c.answer);
        ZPSession& session = ZPSession::sharedManager();
        ASSERT_TRUE(
            session.login(std::nullopt, std::nullopt, signIn({{"facebook_user_id", c.facebookUserId}})));
        const auto logins = std::make_shared<RecordedLogins>();

        // The recorder is handed over before the kit reports its login, and settle() lets the
        // request and its answer finish before anything is compared.
        session.resumeFacebookSession(logins);
        kit->logIn(555);
        settle();

        const auto requests = server.requests();
        Strings calls;
        for (size_t i = before; i < requests.size(); ++i) calls.push_back(requests[i].method());
        EXPECT_EQ(calls, c.calls) << c.name;
        EXPECT_EQ(presenter->shown, c.shown) << c.name;
        EXPECT_EQ(logins->ids, c.forwarded) << c.name;
        EXPECT_EQ(session.isFacebookUser(), c.facebookUserAfter) << c.name;
    }
}

// The kit still holds a stored login, but this account has no Facebook id, so that login can't be
// its own. It is logged out before the dialog opens, and the log fixes that order.
TEST_F(ZPSessionTest, TheKitSessionComesFromTheSettingsAndAnotherAccountsLoginIsDropped) {
    kit->session->storedLogin = true;
    ZPSession& session = ZPSession::sharedManager();
    ASSERT_TRUE(session.login(std::nullopt, std::nullopt, signIn()));
    // No one needs to be waiting for the login; the session accepts an empty delegate.
    session.resumeFacebookSession({});
    EXPECT_EQ(kit->log, (Strings{"session 0011 ffee", "logout", "login dialog"}));
}

// The first round refreshes the link with the server. In the second the login is passed on without
// another request, so the count stays at 1.
TEST_F(ZPSessionTest, AnAlreadyRefreshedLinkPassesTheLoginOnAtOnce) {
    server.answer("account.updateIphoneFBSession", FakeAnswer::json({{"response", 1}}));
    ZPSession& session = ZPSession::sharedManager();
    ASSERT_TRUE(session.login(std::nullopt, std::nullopt, signIn({{"facebook_user_id", "555"}})));
    session.resumeFacebookSession({});
    kit->logIn(555);
    settle();

    const auto logins = std::make_shared<RecordedLogins>();
    session.resumeFacebookSession(logins);
    // There is no settle() after this on purpose: the login must be passed on within this very
    // call.
    kit->logIn(555);
    EXPECT_EQ(logins->ids, std::vector<uint64_t>{555});
    EXPECT_EQ(callsOf("account.updateIphoneFBSession"), 1u);
}

// The story and the permission arrive in separate action results and are only kept at first. The
// pet asks for a Facebook session to be resumed, and nothing reaches the kit until a login comes
// in.
TEST_F(ZPSessionTest, AFeedStoryFromAnActionResultWaitsForTheLoginAndGoesBeforeAPermission) {
    ZPSession& session = ZPSession::sharedManager();
    ASSERT_TRUE(
        session.login(std::nullopt, std::nullopt, signIn(Json::object(), {{"animal", petFields("7")}})));
    const auto pet = session.protagonistAnimal();
    // The template data is JSON inside a text and must reach the kit unchanged. The twelve-digit
    // id is too large for 32 bits.
    pet->updateWithActionResult(*ActionResult::create(
        {{"fbTemplateItem", {{"templateId", "123456789012"}, {"templateData", "{\"pet\":\"Rex\"}"}}}}));
    pet->updateWithActionResult(
        *ActionResult::create({{"fb_required_extended_permission", "publish_stream"}}));
    EXPECT_EQ(reports->resumedFor, pet);

    // Three logins for two waiting requests: the log must show each request once, the story first,
    // and nothing for the login left over.
    pet->sessionDidLogin(kit->session, 555);
    pet->sessionDidLogin(kit->session, 555);
    pet->sessionDidLogin(kit->session, 555);
    EXPECT_EQ(kit->log, (Strings{"story 123456789012 {\"pet\":\"Rex\"}", "permission publish_stream"}));
}

}  // namespace
