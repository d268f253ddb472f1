/*
 * Drives the shared rest client and compares what it sends and the page addresses it builds with
 * expected values. The wire tests take rows from tables, make each call against the fake server
 * and compare the recorded request; other tests choose the server's answers or sign the client in.
 * The page tests send nothing: they fix the clock and the settings so that a signed address can be
 * worked out in advance. Client, settings and main loop are shared by the whole process, so both
 * fixtures set them up before each test and reset them afterwards.
 */
#include <cstdint>
#include <functional>
#include <optional>

#include "Contact.h"
#include "GameServerFixture.h"
#include "Utility.h"

namespace {

// Everything a table row may need to make its call. A row passes on either the finished and failed
// pair or the delegate, depending on which form the client method takes, and all of them lead to
// the same recorder.
struct Call {
    ZPRestClient& client;
    ZPRestClient::Finished finished;
    ZPRestClient::Failed failed;
    ZPRestClient::Delegate delegate;
};

// One remote call and the request it must produce. The method is the name on the wire, which can
// differ from the C++ one: newsfeed_getNewsfeedItems sends newsfeed.getNewsFeedItems, and
// comment_getComments sends comment.getReceivedComments. The parameters are the complete set, so
// one that is sent but not listed here fails the row as well.
struct WireCase {
    const char* method;
    // The tables are built before any fixture exists, so a row can't hold a client or callbacks
    // itself; it receives them through Call when the test runs it.
    std::function<void(Call&)> call;
    std::map<std::string, std::string> params;  // "<udid>" stands for the device's identifier
};

Contact contact(const char* first, const char* last, const char* email, const char* phone) {
    Contact c;
    c.firstName = first;
    c.lastName = last;
    c.email = email;
    c.phoneNumber = phone;
    return c;
}

std::vector<Contact> twoContacts() {
    return {contact("Ann", "Lee", "ann@example.com", "5551234"),
            contact("Bob", "", "bob@example.com", "555 98 76")};
}

// Lets the constant tables name the identifier without asking Utility for it while they are being
// built; expectOnTheWire puts in the real value.
constexpr const char* kUdid = "<udid>";

// clang-format off
const WireCase kWireCases[] = {
    {"topAnimals.getTopListFor", [](Call& c) { c.client.topAnimals_getTopListFor("level", 10, 10, c.finished, c.failed); }, {{"field", "level"}, {"start", "10"}, {"limit", "10"}}},
    {"newsfeed.getNewsFeedItems", [](Call& c) { c.client.newsfeed_getNewsfeedItems(0, 0, c.finished, c.failed); }, {{"start", "0"}, {"limit", "0"}}},
    {"comment.getBulletins", [](Call& c) { c.client.comment_getBulletins("77", 30, 30, c.finished, c.failed); }, {{"start", "30"}, {"limit", "30"}, {"user_id", "77"}}},
    {"comment.sendBulletin", [](Call& c) { c.client.comment_sendBulletin("Hello & <all>", c.finished, c.failed); }, {{"text", "Hello & <all>"}}},
    {"comment.removeComment", [](Call& c) { c.client.comment_removeComment("901", c.finished, c.failed); }, {{"comment_id", "901"}}},
    {"comment.sendComment", [](Call& c) { c.client.comment_sendComment("77", "Nice pet", c.finished, c.failed); }, {{"text", "Nice pet"}, {"user_id", "77"}}},
    {"comment.getReceivedComments", [](Call& c) { c.client.comment_getComments("77", 0, 30, c.finished, c.failed); }, {{"start", "0"}, {"limit", "30"}, {"user_id", "77"}}},
    {"posse.getFacebookBroadcastAction", [](Call& c) { c.client.posse_getFacebookBroadcastAction(c.delegate); }, {}},
    {"posse.getInviteOptionHTML", [](Call& c) { c.client.posse_getInviteOptionHTML(c.delegate); }, {}},
    {"posse.getFacebookFriends", [](Call& c) { c.client.posse_getFacebookFriends(c.finished, c.failed); }, {}},
    {"posse.getPosseAnimals", [](Call& c) { c.client.posse_getPosseAnimals(20, 10, c.finished, c.failed); }, {{"start", "20"}, {"limit", "10"}}},
    {"posse.redeemCode", [](Call& c) { c.client.posse_redeemCode("R3D33M", c.finished, c.failed); }, {{"redeem_code", "R3D33M"}}},
    {"posse.deleteLink", [](Call& c) { c.client.posse_deleteLink("55", c.finished, c.failed); }, {{"target_id", "55"}}},
    {"posse.rejectInvite", [](Call& c) { c.client.posse_rejectInvite("56", c.finished, c.failed); }, {{"inviter_uid", "56"}}},
    {"posse.acceptInvite", [](Call& c) { c.client.posse_acceptInvite("57", c.finished, c.failed); }, {{"inviter_uid", "57"}}},
    {"posse.getInviteCount", [](Call& c) { c.client.posse_getInviteCount(c.finished, c.failed); }, {}},
    {"posse.getInvites", [](Call& c) { c.client.posse_getInvites(0, 10, c.finished, c.failed); }, {{"start", "0"}, {"limit", "10"}}},
    {"posse.inviteUserWithUserId", [](Call& c) { c.client.posse_inviteUserWithUserId("58", c.finished, c.failed); }, {{"user_id", "58"}}},
    {"posse.inviteUserWithFriendCode", [](Call& c) { c.client.posse_inviteUserWithFriendCode("FOX123", c.finished, c.failed); }, {{"friend_code", "FOX123"}}},
    {"posse.sendInvites", [](Call& c) { c.client.posse_sendInvites(twoContacts(), "Rusty", c.finished, c.failed); }, {{"invites", "Ann,Lee,ann@example.com,5551234;Bob,,bob@example.com,5559876"}, {"name", "Rusty"}}},
    {"posse.getEmailContactsHeader", [](Call& c) { c.client.callRemoteMethod(ZPRestClient::kPosseGetEmailContactsHeaderMethod, Json::object(), c.delegate); }, {}},
    {"posse.getFacebookContactsHeader", [](Call& c) { c.client.callRemoteMethod(ZPRestClient::kPosseGetFacebookContactsHeaderMethod, Json::object(), c.delegate); }, {}},
    {"achievement.getEarnedAchievements", [](Call& c) { c.client.achievement_getEarnedAcievements("501", 20, 20, c.finished, c.failed); }, {{"start", "20"}, {"limit", "20"}, {"animal_id", "501"}}},
    {"achievement.getAvailableAchievements", [](Call& c) { c.client.achievement_getAvailableAcievements(0, 20, c.finished, c.failed); }, {{"start", "0"}, {"limit", "20"}}},
    {"reward.sendOfferLinkWithEmail", [](Call& c) { c.client.reward_sendOfferLinkWithEmail("a@b.c", "http://offer", "Ann", "gold", c.finished, c.failed); }, {{"email", "a@b.c"}, {"link", "http://offer"}, {"name", "Ann"}, {"currency", "gold"}}},
    {"reward.redeemOffer", [](Call& c) { c.client.reward_redeemOffer("12", c.finished, c.failed); }, {{"offer_id", "12"}}},
    {"reward.getOffersForToday", [](Call& c) { c.client.reward_getOffersForToday(c.finished, c.failed); }, {}},
    {"battle.startBattle", [](Call& c) { c.client.battle_startBattle("31", "1", "battle_list", c.finished, c.failed); }, {{"animal_id", "31"}, {"from_view", "battle_list"}, {"is_bot", "1"}}},
    {"battle.attack", [](Call& c) { c.client.battle_attack("b9", c.finished, c.failed); }, {{"battle_id", "b9"}}},
    {"battle.run", [](Call& c) { c.client.battle_run("b9", c.finished, c.failed); }, {{"battle_id", "b9"}}},
    {"battle.useItem", [](Call& c) { c.client.battle_useItem("b9", "44", c.finished, c.failed); }, {{"battle_id", "b9"}, {"item_id", "44"}}},
    {"battle.getAvailableChallengers", [](Call& c) { c.client.battle_getAvailableChallengers(c.finished, c.failed); }, {}},
    {"job.getJobs", [](Call& c) { c.client.job_getJobs(c.finished, c.failed); }, {}},
    {"job.doJob", [](Call& c) { c.client.job_doJob("12", c.finished, c.failed); }, {{"job_id", "12"}}},
    {"item.getItemsForAnimalWithCategory", [](Call& c) { c.client.item_getItemsForAnimalWithCategory("spell", 0, 0, c.finished, c.failed); }, {{"start", "0"}, {"limit", "0"}, {"category", "spell"}}},
    {"item.getItemsInShopWithCategory", [](Call& c) { c.client.item_getItemsInShopWithCategory("weapon", 0, 0, c.finished, c.failed); }, {{"start", "0"}, {"limit", "0"}, {"category", "weapon"}}},
    {"item.getItemsInShop", [](Call& c) { c.client.item_getItemsInShop(c.finished, c.failed); }, {}},
    {"item.getItemsForAnimal", [](Call& c) { c.client.item_getItemsForAnimal(c.finished, c.failed); }, {}},
    {"item.useItem", [](Call& c) { c.client.item_useItem("44", c.finished, c.failed); }, {{"item_id", "44"}}},
    // The server counts slots from 1.
    {"item.equipItem", [](Call& c) { c.client.item_equipItem("44", 0, c.finished, c.failed); }, {{"item_id", "44"}, {"slot", "1"}}},
    {"item.unequipItem", [](Call& c) { c.client.item_unequipItem("44", 1, c.finished, c.failed); }, {{"item_id", "44"}, {"slot", "2"}}},
    {"item.sellItem", [](Call& c) { c.client.item_sellItem("44", 3, c.finished, c.failed); }, {{"item_id", "44"}, {"amount", "3"}}},
    {"item.buyItem", [](Call& c) { c.client.item_buyItem("44", 2147483647, c.finished, c.failed); }, {{"item_id", "44"}, {"amount", "2147483647"}}},
    // Bank amounts are whole unsigned 64-bit numbers.
    {"animal.depositFunds", [](Call& c) { c.client.animal_depositFunds(UINT64_MAX, c.delegate); }, {{"amount", "18446744073709551615"}}},
    {"animal.withdrawFunds", [](Call& c) { c.client.animal_withdrawFunds(3000000000u, c.delegate); }, {{"amount", "3000000000"}}},
    {"animal.useHospital", [](Call& c) { c.client.animal_useHosptial(c.finished, c.failed); }, {}},
    {"animal.autoRevive", [](Call& c) { c.client.animal_autoRevive(c.finished, c.failed); }, {}},
    {"animal.getExternalActions", [](Call& c) { c.client.animal_getExternalActions(c.finished, c.failed); }, {}},
    {"animal.forage", [](Call& c) { c.client.animal_forage(c.finished, c.failed); }, {}},
    {"animal.petAnimal", [](Call& c) { c.client.animal_petAnimal(c.finished, c.failed); }, {}},
    {"animal.updateMoney", [](Call& c) { c.client.animal_updateMoney(c.finished, c.failed); }, {}},
    {"animal.updateHp", [](Call& c) { c.client.animal_updateHp(c.finished, c.failed); }, {}},
    {"animal.updateEnergy", [](Call& c) { c.client.animal_updateEnergy(c.finished, c.failed); }, {}},
    {"animal.loadAnimal", [](Call& c) { c.client.callRemoteMethod(ZPRestClient::kAnimalLoadAnimalMethod, Json{{"animal_id", "88"}}, c.delegate); }, {{"animal_id", "88"}}},
    {"animal.loadAnimal", [](Call& c) { c.client.animal_loadAnimal("89", c.finished, c.failed); }, {{"animal_id", "89"}}},
    {"animal.getPrimaryAnimal", [](Call& c) { c.client.animal_getPrimaryAnimal("77", c.finished, c.failed); }, {{"user_id", "77"}}},
    {"account.sendFeedback", [](Call& c) { c.client.account_sendFeedback("Love it", "me@example.com", c.finished, c.failed); }, {{"feedback", "Love it"}, {"email", "me@example.com"}}},
    {"account.getOfferHtml", [](Call& c) { c.client.account_getOfferHtml(c.finished, c.failed); }, {}},
    {"account.deactivateAnimal", [](Call& c) { c.client.account_deactivateAnimal("502", c.finished, c.failed); }, {{"animal_id", "502"}}},
    {"account.switchToAnimal", [](Call& c) { c.client.account_switchToAnimal("503", c.finished, c.failed); }, {{"animal_id", "503"}}},
    {"account.getUserAnimals", [](Call& c) { c.client.account_getUserAnimals(10, 10, c.finished, c.failed); }, {{"start", "10"}, {"limit", "10"}}},
    {"account.createNewAnimal", [](Call& c) { c.client.account_createNewAnimal("3", "Rusty", "me@example.com", "5551234", c.finished, c.failed); }, {{"name", "Rusty"}, {"email", "me@example.com"}, {"phone_number", "5551234"}, {"animal_type_id", "3"}}},
    {"account.getAvailablePlayerTypes", [](Call& c) { c.client.account_getAvailablePlayerTypes(0, 0, c.finished, c.failed); }, {{"start", "0"}, {"limit", "0"}}},
    {"account.updateIphoneFBSession", [](Call& c) { c.client.account_updateIphoneFBSession({"fbkey", "fbsecret"}, c.delegate); }, {{"fb_session_key", "fbkey"}, {"fb_session_secret", "fbsecret"}}},
    // A Facebook session without a secret sends its key alone.
    {"account.linkToFacebook", [](Call& c) { c.client.account_linkToFacebook(100000123456789ull, FacebookSessionKeys{"fbkey", std::nullopt}, c.delegate); }, {{"fb_uid", "100000123456789"}, {"udid", kUdid}, {"fb_session_key", "fbkey"}}},
    {"account.linkToFacebook", [](Call& c) { c.client.account_linkToFacebook(UINT64_MAX, std::nullopt, "s", c.finished, c.failed); }, {{"fb_uid", "18446744073709551615"}, {"udid", kUdid}, {"fb_session_key", ""}, {"fb_session_secret", "s"}}},
    {"account.getSettings", [](Call& c) { c.client.callRemoteMethod(ZPRestClient::kAccountGetSettingsMethod, Json::object(), c.delegate); }, {}},
    {"account.redeemTreasureCode", [](Call& c) { c.client.callRemoteMethod(ZPRestClient::kAccountRedeemTreasureCodeMethod, Json{{"code", "TREASURE"}}, c.delegate); }, {{"code", "TREASURE"}}},
    {"auth.getSessionWithDeviceId", [](Call& c) { c.client.auth_getSessionWithDeviceId(false, c.finished, c.failed); }, {{"udid", kUdid}, {"should_create_user", "0"}}},
    {"auth.getSessionWithDeviceId", [](Call& c) { c.client.auth_getSessionWithDeviceId(c.delegate); }, {{"udid", kUdid}}},
    {"auth.getSessionWithFBUID", [](Call& c) { c.client.auth_getSessionWithFBUID(42, "k", std::nullopt, c.finished, c.failed); }, {{"udid", kUdid}, {"fb_uid", "42"}, {"fb_session_key", "k"}, {"fb_session_secret", ""}}},
};
// clang-format on

// A value given as none ends a method's parameters there; the Facebook session's parts are each left
// out on their own.
// clang-format off
const WireCase kNoneCases[] = {
    {"comment.sendComment", [](Call& c) { c.client.comment_sendComment(std::nullopt, "hi", c.finished, c.failed); }, {{"text", "hi"}}},
    {"comment.sendComment", [](Call& c) { c.client.comment_sendComment("77", std::nullopt, c.finished, c.failed); }, {}},
    {"battle.startBattle", [](Call& c) { c.client.battle_startBattle("31", "1", std::nullopt, c.finished, c.failed); }, {{"animal_id", "31"}}},
    {"reward.sendOfferLinkWithEmail", [](Call& c) { c.client.reward_sendOfferLinkWithEmail("a@b.c", std::nullopt, "Ann", "gold", c.finished, c.failed); }, {{"email", "a@b.c"}}},
    {"account.createNewAnimal", [](Call& c) { c.client.account_createNewAnimal(std::nullopt, "Rusty", "e@x.y", "1", c.finished, c.failed); }, {{"name", "Rusty"}, {"email", "e@x.y"}, {"phone_number", "1"}}},
    {"account.updateIphoneFBSession", [](Call& c) { c.client.account_updateIphoneFBSession({std::nullopt, "secret"}, c.delegate); }, {{"fb_session_secret", "secret"}}},
    {"account.updateIphoneFBSession", [](Call& c) { c.client.account_updateIphoneFBSession({}, c.delegate); }, {}},
    {"posse.sendInvites", [](Call& c) { c.client.posse_sendInvites({}, std::nullopt, c.finished, c.failed); }, {{"invites", ""}, {"name", ""}}},
};
// clang-format on

class ZPRestClientTest : public GameServerTest {
protected:
    // Makes one row's call and checks the request the server recorded. Rows must run one at a
    // time, because the newest request is taken to be this row's.
    void expectOnTheWire(const WireCase& c) {
        // The values follow the order of the members in Call. The recorder serves directly as the
        // delegate.
        Call call{client(), finished(), failed(), recorder};
        // The server keeps counting across rows, so the wait is for one more than before: with 5
        // requests already seen, it ends at 6.
        const size_t before = server.requestCount();
        c.call(call);
        // A failed ASSERT leaves only this helper, so the caller's loop still goes on to the next
        // row. It also keeps back() from being called on an empty list when the very first request
        // never arrives.
        ASSERT_TRUE(waitForRequests(before + 1)) << c.method;
        // Takes a copy, so the checks below work on a request of their own.
        const RecordedRequest request = server.requests().back();
        EXPECT_EQ(request.method(), c.method);
        EXPECT_TRUE(request.apiKeyValid) << c.method;
        EXPECT_TRUE(request.signatureValid) << c.method;
        // The table is constant, so the identifier is filled in on a copy. Only a value that is
        // the whole placeholder is replaced.
        auto expected = c.params;
        for (auto& [name, value] : expected) {
            if (value == kUdid) value = Utility::getUDID();
        }
        // Compares whole maps, so a missing, extra or changed parameter fails. The protocol's own
        // parameters have been taken out first, because the rows don't list them.
        EXPECT_EQ(ownParams(request), expected) << c.method;
    }
};

TEST_F(ZPRestClientTest, EveryRemoteMethodPutsItsNameAndParametersOnTheWire) {
    for (const auto& c : kWireCases) expectOnTheWire(c);
    // The helper waits only for requests, so the answers may still be on their way here. Failures
    // count too, since the recorder adds one entry for either outcome.
    EXPECT_TRUE(waitForCallbacks(std::size(kWireCases))) << "every call is answered";
}

// Starting a battle with no from_view sends only animal_id: is_bot was given but is listed later,
// so it is dropped as well. Creating an animal with no type still sends the other three, because
// the type is listed last. Sending invites is different: an empty list and no name both go out as
// empty texts. Callbacks are not waited for here.
TEST_F(ZPRestClientTest, ANoneEndsTheParameters) {
    for (const auto& c : kNoneCases) expectOnTheWire(c);
}

// Tries each code through both ways of answering, the callback pair and the delegate. For 5, 6 and
// 7 neither success nor failure may be reported; 3 and 1 show that other codes do get through.
TEST_F(ZPRestClientTest, AnswersWithTheCodesFiveSixAndSevenReachNobody) {
    for (int code : {5, 6, 7, 3, 1}) {
        // The answer is set before the call that should receive it, and set again for the second
        // call, so both ways see the same code.
        server.answerNext(FakeAnswer::json(Json{{"response", code}}));
        client().job_doJob("12", finished(), failed());
        server.answerNext(FakeAnswer::json(Json{{"response", code}}));
        client().animal_depositFunds(10, recorder);
    }
    // Five codes sent two ways make 10 requests. Waiting for all of them proves that the silent
    // calls really reached the server.
    ASSERT_TRUE(waitForRequests(10));
    // Only 3 and 1 are reported, each in two ways, which makes 4.
    ASSERT_TRUE(waitForCallbacks(4));
    // The wait above ends as soon as four callbacks are in. Running the loop a little longer gives
    // an unwanted fifth the time to arrive and spoil the comparison.
    drainMainLoop();
    // The calls overlap, so their answers may come back in any order. Both ways record a code as
    // the same plain text, which makes the sorted list independent of that order.
    std::sort(recorder->codes.begin(), recorder->codes.end());
    EXPECT_EQ(recorder->codes, (std::vector<std::string>{"1", "1", "3", "3"}));
}

// Once a session is set, a call must carry its key and be signed with its secret.
TEST_F(ZPRestClientTest, SignedInCallsCarryTheSessionAndItsSecret) {
    client().setSessionKey("session-key");
    client().setSecret("session-secret");
    // Client and server must be given the same secret, or the signature check below can't succeed.
    server.setSessionSecret("session-secret");
    client().job_doJob("12", finished(), failed());
    ASSERT_TRUE(waitForRequests(1));
    const auto request = server.requests().back();
    EXPECT_TRUE(request.signatureValid);
    // The parameter comes back as a pointer that is null when absent, so the test has to stop here
    // before reading through it.
    ASSERT_NE(request.param("session_key"), nullptr);
    EXPECT_EQ(*request.param("session_key"), "session-key");
}

// Page addresses, with the clock and the settings fixed.
class PageAddressTest : public ::testing::Test {
protected:
    // Prepares fixed inputs for the addresses. The settings must be current before the client is
    // reset, so that the reset happens under this test's server address and keys.
    void SetUp() override {
        // The call id in a signed address comes from the clock. Holding it at 1,700,000,000
        // seconds gives "1700000000"; with a running clock both the id and the signature would
        // change from run to run.
        RunLoop::main().useManualClock(1'700'000'000.0);
        Settings settings;
        // Only the text of the address matters, as these tests never connect to it.
        settings.serverUrl = "http://game.example:8080";
        settings.apiKey = kTestApiKey;
        settings.appSecret = kTestAppSecret;
        std::filesystem::create_directories(dataFolder_);
        settings.dataDirectory = dataFolder_.string();
        Settings::setCurrent(settings);
        ZPRestClient::sharedManager().resetClient();
    }
    void TearDown() override {
        RunLoop::main().reset();
        // Later tests in the same process would otherwise go on with the manual clock.
        RunLoop::main().useSystemClock();
        // The settings go back before the folder is deleted, so the current ones never name a
        // folder that is gone.
        Settings::resetCurrent();
        std::filesystem::remove_all(dataFolder_);
    }

    // The signed query of a page, built here from its parts in the order the client lists them.
    static std::string signedQuery(const char* page, std::map<std::string, std::string> own = {}) {
        // The map keeps its names sorted, and that order is the order of the query. A udid added
        // by a page therefore lands between method and version, not at the end.
        std::map<std::string, std::string> params{
            {"api_key", kTestApiKey}, {"call_id", "1700000000"}, {"method", page}, {"version", "1.5"}};
        // Merging adds only names that are not there yet, so a page's own parameter can't replace
        // one of the four above. It also moves entries out of own, which is why that map is taken
        // by value.
        params.merge(own);
        // The signature covers all parameters except itself, so it is worked out after the merge
        // and placed in front of them.
        std::string query = "sig=" + FakeGameServer::signatureOf(params, kTestAppSecret);
        // Values are joined as they are, with no escaping.
        for (const auto& [name, value] : params) query += "&" + name + "=" + value;
        return query;
    }

    // The process id keeps test programs running at the same time apart. Both page tests in one
    // process use the same path, which works because each removes the folder when it ends.
    const std::filesystem::path dataFolder_ =
        std::filesystem::temp_directory_path() / ("records-pages-" + std::to_string(::getpid()));
};

// The signed method is only the last part of the path: twitter/iphoneInvite signs "iphoneInvite",
// without the part before it.
TEST_F(PageAddressTest, SignedPagesCarryTheirQueryAfterThePath) {
    auto& client = ZPRestClient::sharedManager();
    EXPECT_EQ(client.getPosseHelpUrl(),
              "http://game.example:8080/iphone/posseHelp?" + signedQuery("posseHelp"));
    EXPECT_EQ(client.getTwitterFriendUrl(),
              "http://game.example:8080/twitter/iphoneInvite?" + signedQuery("iphoneInvite"));
    EXPECT_EQ(client.getSettingsUrl(), "http://game.example:8080/iphone/settings?" + signedQuery("settings"));
    // The one page here with a parameter of its own. The device's identifier is part of the signed
    // set, so it changes the signature as well as the query.
    EXPECT_EQ(client.getTwitterLinkUrl(), "http://game.example:8080/twitter/iphoneLink?" +
                                              signedQuery("iphoneLink", {{"udid", Utility::getUDID()}}));
}

// These addresses carry no signature, call id or version, just the key followed by the given
// parameters. The help type is matched with its case: "item" gets its own page, while "Item" and
// an empty type fall back to the general help page.
TEST_F(PageAddressTest, KeyedPagesCarryTheApiKeyAndTheirParameters) {
    const Json user{{"user_id", "77"}};
    // The addresses are built inside the test, after SetUp, because they depend on the settings
    // then in force; a table outside the test would be filled too early. The last row shows that a
    // given address is kept as it is, that the number 1 is written as a=1 and that the space in "x
    // y" is not escaped.
    const struct {
        std::string address;
        const char* expected;
    } cases[] = {
        {ZPRestClient::getHelpUrlWithTypeString("item", user),
         "http://game.example:8080/iphoneHelp/item?api_key=0123456789abcdef0123456789abcdef&user_id=77"},
        {ZPRestClient::getHelpUrlWithTypeString("howToPlay", user),
         "http://game.example:8080/iphoneHelp/howToPlay?api_key=0123456789abcdef0123456789abcdef&user_id=77"},
        {ZPRestClient::getHelpUrlWithTypeString("quickShopHelp", user),
         "http://game.example:8080/iphoneHelp/"
         "quickShopHelp?api_key=0123456789abcdef0123456789abcdef&user_id=77"},
        {ZPRestClient::getHelpUrlWithTypeString("Item", user),
         "http://game.example:8080/iphoneHelp?api_key=0123456789abcdef0123456789abcdef&user_id=77"},
        {ZPRestClient::getHelpUrlWithTypeString("", Json::object()),
         "http://game.example:8080/iphoneHelp?api_key=0123456789abcdef0123456789abcdef"},
        {ZPRestClient::getGameUpdatesUrlWithParams(user),
         "http://game.example:8080/iphone/gameUpdates?api_key=0123456789abcdef0123456789abcdef&user_id=77"},
        {ZPRestClient::getExtraOfferUrlWithParams(user),
         "http://game.example:8080/rewards/"
         "extraIphoneRewards?api_key=0123456789abcdef0123456789abcdef&user_id=77"},
        {ZPRestClient::getOfferUrlWithParams(user),
         "http://game.example:8080/rewards/"
         "iphoneRewards?api_key=0123456789abcdef0123456789abcdef&user_id=77"},
        {ZPRestClient::getURLWithApiKeyAndParams(Json{{"a", 1}, {"b", "x y"}}, "http://elsewhere/page"),
         "http://elsewhere/page?api_key=0123456789abcdef0123456789abcdef&a=1&b=x y"},
    };
    // One side is a std::string, so the texts are compared and not the pointers.
    for (const auto& c : cases) EXPECT_EQ(c.address, c.expected);
}

}  // namespace
