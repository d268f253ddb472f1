/*
 * Takes Session through sign-in, saving, resuming and logout, using a REST client that supplies
 * its own app secret and a data directory in a temporary folder. A complete sign-in fills both the
 * client and the session's property list. Saving then splits that list between a plist file and
 * the credential store, and a session created later picks up from both. The current Settings must
 * be in place before a session is created, which the fixture sees to.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "RestClient.h"
#include "Session.h"
#include "foundation/TemporaryFolder.h"
#include "platform/foundation/CredentialStore.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/Settings.h"

namespace {

constexpr const char* kAppSecret = "0123456789abcdef0123456789abcdef";

class TestRestClient : public RestClient {
protected:
    std::string getAppSecret() const override { return kAppSecret; }
};

std::shared_ptr<TestRestClient> signedOutClient() {
    auto client = std::make_shared<TestRestClient>();
    // Called once the object is complete, when virtual calls reach the getAppSecret override;
    // during RestClient's own constructor they would not.
    client->resetClient();
    return client;
}

// The library's session with a client, as a game's subclass gives it.
class ClientSession : public Session {
public:
    // Every session gets a new client, so nothing signed in can pass from one session to the next
    // through it.
    ClientSession() : client_(signedOutClient()) {}
    std::shared_ptr<RestClient> getRestClient() override { return client_; }
    std::shared_ptr<TestRestClient> client() const { return client_; }

private:
    std::shared_ptr<TestRestClient> client_;
};

// GoogleTest builds a new fixture for each test, so each starts with its own temporary folder and
// no saved session file.
class SessionTest : public ::testing::Test {
protected:
    void SetUp() override {
        Settings settings;
        settings.dataDirectory = folder / "data";
        Settings::setCurrent(settings);
    }
    void TearDown() override { Settings::resetCurrent(); }

    std::string sessionFile() const { return folder / "data/Documents/session.plist"; }
    // Keeps three outcomes apart: null when the file cannot be read, a string when its content is
    // no dictionary, and otherwise the dictionary. A comparison with an empty object therefore
    // passes only for a file that really holds one.
    Json fileContents() const {
        const auto bytes = readFile(sessionFile());
        if (!bytes) return nullptr;
        return propertyListDictionary(*bytes).value_or(Json("not a dictionary"));
    }

    TemporaryFolder folder;
};

const Json kSignInAnswer = Json::parse(R"({"response": 1, "session": {
    "user_id": "314", "call_id": 1700000123, "session_key": "key-1", "secret": "session-secret"}})");

TEST_F(SessionTest, CompleteSignInSignsLaterCallsWithTheSessionSecret) {
    auto session = Session::create<ClientSession>();
    ASSERT_FALSE(session->isLoggedIn());

    EXPECT_TRUE(session->login("rex", "password", kSignInAnswer));

    EXPECT_TRUE(session->isLoggedIn());
    EXPECT_TRUE(session->hasSession());
    EXPECT_EQ(session->userId(), "314");
    const auto client = session->client();
    EXPECT_EQ(client->sessionKey(), "key-1");
    EXPECT_EQ(client->secret(), "session-secret");
    const Json params = client->setupParamAndSessionVars("job.doJob", {{"job_id", "12"}});
    EXPECT_EQ(params["session_key"], "key-1");
    // Preparing one call moves the counter on from 1700000123 to 1700000124, while the property
    // list below keeps the number from the sign-in.
    EXPECT_EQ(client->callId(), 1700000124);
    EXPECT_EQ(session->sessionPropertyList(),
              Json::parse(R"({"username": "rex", "user_id": "314", "call_id": 1700000123,
                              "session_key": "key-1", "secret": "session-secret"})"));
}

TEST_F(SessionTest, OneMissingValueLeavesTheClientSignedOutButTakesTheUserId) {
    // Each value is tried both erased and set to null, and the two must be treated alike: login
    // returns false and the client keeps its app secret, though the user id is still taken.
    for (const char* missing : {"call_id", "session_key", "secret"}) {
        for (const bool asNull : {false, true}) {
            Json answer = kSignInAnswer;
            if (asNull) {
                answer["session"][missing] = nullptr;
            } else {
                answer["session"].erase(missing);
            }
            auto session = Session::create<ClientSession>();

            EXPECT_FALSE(session->login(std::nullopt, std::nullopt, answer)) << missing;

            EXPECT_EQ(session->userId(), "314") << missing;
            EXPECT_FALSE(session->isLoggedIn()) << missing;
            EXPECT_EQ(session->client()->secret(), kAppSecret) << missing;
            EXPECT_EQ(session->sessionPropertyList(), Json::object()) << missing;
        }
    }
    auto session = Session::create<ClientSession>();
    // With no session object at all there is no user id to take either, so it stays null.
    EXPECT_FALSE(session->login(std::nullopt, std::nullopt, Json::parse(R"({"response": 1})")));
    EXPECT_TRUE(session->userId().is_null());
}

TEST_F(SessionTest, FileWhoseTopIsNoDictionaryIsIgnored) {
    ASSERT_TRUE(createDirectoryWithParents(folder / "data/Documents"));
    // A well-formed property list with an array at the top, so it is the kind of the top value
    // that is refused and not broken XML.
    ASSERT_TRUE(writeFile(sessionFile(), R"(<?xml version="1.0"?><plist version="1.0"><array>
        <string>user_id</string></array></plist>)"));

    auto session = Session::create<ClientSession>();

    EXPECT_FALSE(session->isLoggedIn());
    EXPECT_EQ(session->sessionPropertyList(), Json::object());
    EXPECT_FALSE(session->loadSessionPropertyList());
}

TEST_F(SessionTest, SavedSessionResumesWithoutACallAndKeepsItsSecretsOutOfTheFile) {
    auto first = Session::create<ClientSession>();
    ASSERT_TRUE(first->login("rex", "password", kSignInAnswer));
    ASSERT_TRUE(first->saveSessionPropertyList());

    const Json file = fileContents();
    EXPECT_EQ(file, Json::parse(R"({"username": "rex", "user_id": "314", "call_id": 1700000123})"));
    // Searches the raw bytes, so the text would be found under any key or in any part of the file.
    EXPECT_EQ(readFile(sessionFile())->find("password"), std::string::npos);
    EXPECT_EQ(readFile(sessionFile())->find("session-secret"), std::string::npos);
    EXPECT_EQ(CredentialStore::standard().find("secret"), "session-secret");

    // No login is called on this session: its user id comes from the file, and its key and secret
    // must come from outside it, since the file holds neither.
    auto next = Session::create<ClientSession>();
    EXPECT_TRUE(next->isLoggedIn());
    EXPECT_EQ(next->userId(), "314");
    EXPECT_EQ(next->client()->secret(), "session-secret");
    EXPECT_EQ(next->client()->sessionKey(), "key-1");
}

TEST_F(SessionTest, ASecretWithoutItsKeyStillStaysOutOfTheFile) {
    auto session = Session::create<ClientSession>();
    // A secret alone does not make a complete session, yet saving must still send it to the
    // credential store and leave only the ordinary setting in the file.
    session->sessionPropertyList()["secret"] = "lonely-secret";
    session->sessionPropertyList()["sound"] = "1";

    ASSERT_TRUE(session->saveSessionPropertyList());

    EXPECT_EQ(fileContents(), Json::parse(R"({"sound": "1"})"));
    EXPECT_EQ(CredentialStore::standard().find("secret"), "lonely-secret");
}

TEST_F(SessionTest, AfterLogoutTheFileHoldsAnEmptyDictionaryAndNothingResumes) {
    auto session = Session::create<ClientSession>();
    ASSERT_TRUE(session->login("rex", std::nullopt, kSignInAnswer));
    ASSERT_TRUE(session->saveSessionPropertyList());

    // Nothing is saved after this call, so the empty dictionary found below was written by logout
    // itself. A deleted file would read as null and fail that check.
    session->logout();

    EXPECT_FALSE(session->isLoggedIn());
    EXPECT_TRUE(session->userId().is_null());
    EXPECT_EQ(session->client()->secret(), kAppSecret);
    EXPECT_EQ(fileContents(), Json::object());
    EXPECT_EQ(CredentialStore::standard().find("session_key"), std::nullopt);
    EXPECT_FALSE(Session::create<ClientSession>()->isLoggedIn());
}

TEST_F(SessionTest, CallCounterStartsAtZeroUnlessItIsANumber) {
    auto session = Session::create<ClientSession>();
    Json answer = kSignInAnswer;
    // As a string the call id still counts as present, so login succeeds, but the counter starts
    // at 0. The number 41 in the second login is taken as it is.
    answer["session"]["call_id"] = "1700000123";
    ASSERT_TRUE(session->login(std::nullopt, std::nullopt, answer));
    EXPECT_EQ(session->client()->callId(), 0);
    answer["session"]["call_id"] = 41;
    ASSERT_TRUE(session->login(std::nullopt, std::nullopt, answer));
    EXPECT_EQ(session->client()->callId(), 41);
}

TEST_F(SessionTest, FailedWriteSaysNo) {
    auto session = Session::create<ClientSession>();
    // Puts a directory with something in it at the session file's own path, so no file can be
    // written there or renamed onto it.
    ASSERT_TRUE(createDirectoryWithParents(sessionFile() + "/blocked"));
    EXPECT_FALSE(session->saveSessionPropertyList());
}

}  // namespace
