// The client's own REST client against the sandbox over loopback: what the program will do when it runs.
#include <gtest/gtest.h>

#include <thread>

#include "RestClient.h"
#include "SandboxServer.h"
#include "platform/foundation/Json.h"
#include "support/MainLoopWait.h"

namespace {

// The same key and secret go to the server's options in SetUp; both sides need the same pair for
// signed calls to be accepted.
constexpr const char* kApiKey = "0123456789abcdef0123456789abcdef";
constexpr const char* kAppSecret = "fedcba9876543210fedcba9876543210";

class SandboxRestClient : public RestClient {
public:
    // resetClient runs in the constructor body, when url_ is set and virtual calls already reach
    // this class's overrides.
    explicit SandboxRestClient(std::string url) : url_(std::move(url)) { resetClient(); }

protected:
    std::string getApiUrl() const override { return url_; }
    std::string getAppSecret() const override { return kAppSecret; }
    std::string getApiKey() const override { return kApiKey; }
    std::string getApiVersion() const override { return "1.5"; }

private:
    std::string url_;
};

struct Answer {
    // Set by both callbacks, so it ends the wait whether the call finished or failed; failed then
    // tells the two apart.
    bool arrived = false;
    bool failed = false;
    Json code;
    Json body;
};

class SandboxClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto world = sandbox::World(sandbox::Json::parse(R"({
            "species": [{"id": "1", "name": "Fox", "picture": "fox", "base_hp": "90", "locked": "0"}],
            "accounts": [{"udid": "known-device", "animals": [{"animal_type_id": "1", "name": "Zo\u00eb"}]}]
        })"));
        server = std::make_unique<sandbox::SandboxServer>(
            std::move(world), sandbox::ServerOptions{kApiKey, kAppSecret, "/nonexistent", true});
        // Port 0 lets the system choose a free one. Binding comes before the thread starts because
        // the client's address needs the port that bind returns.
        const int port = server->bind(0);
        ASSERT_GT(port, 0);
        thread = std::thread([this] { server->listen(); });
        client = std::make_shared<SandboxRestClient>("http://127.0.0.1:" + std::to_string(port) + "/api");
    }
    void TearDown() override {
        // Stopping comes first so that listen can return; otherwise join would wait forever. The
        // join must happen before the server and the thread object are destroyed, and the main
        // loop is reset once the server thread is gone.
        server->stop();
        thread.join();
        RunLoop::main().reset();
    }

    Answer call(const std::string& method, const Json& params) {
        // Shared with both callbacks, which hold it by value: if the wait below gives up, a late
        // answer still writes to live memory.
        auto answer = std::make_shared<Answer>();
        client->callRemoteMethod(
            method, params,
            RestClient::FinishedAction::forTarget<Answer>(answer,
                                                          [answer](const Json& code, const Json& body) {
                                                              answer->arrived = true;
                                                              answer->code = code;
                                                              answer->body = body;
                                                          }),
            RestClient::FailedAction::forTarget<Answer>(answer, [answer] {
                answer->arrived = true;
                answer->failed = true;
            }));
        EXPECT_TRUE(waitOnMainLoop([&] { return answer->arrived; }));
        return *answer;
    }

    std::unique_ptr<sandbox::SandboxServer> server;
    std::thread thread;
    std::shared_ptr<SandboxRestClient> client;
};

TEST_F(SandboxClientTest, TheClientsSignedFormIsUnderstoodBeforeAndAfterSignIn) {
    Answer signIn =
        call("auth.getSessionWithDeviceId", {{"udid", "known-device"}, {"should_create_user", "0"}});
    ASSERT_FALSE(signIn.failed);
    ASSERT_EQ(signIn.code, 1) << signIn.body.dump();
    EXPECT_EQ(signIn.body["animal"]["name"], "Zo\xC3\xAB");

    const Json& session = signIn.body["session"];
    // Both values must be set before the next call, which is then signed with the session's secret
    // in place of the app secret. A code of 1 shows that the server accepted it.
    client->setSessionKey(session["session_key"].get<std::string>());
    client->setSecret(session["secret"].get<std::string>());
    Answer pets = call("account.getUserAnimals", {{"start", "0"}, {"limit", "10"}});
    ASSERT_EQ(pets.code, 1) << pets.body.dump();
    EXPECT_EQ(pets.body["total"], 1);
}

TEST_F(SandboxClientTest, ANewDeviceHearsThatItHasNoAccount) {
    Answer answer =
        call("auth.getSessionWithDeviceId", {{"udid", "new-device"}, {"should_create_user", "0"}});
    // Having no account is an ordinary answer with code 3, so it arrives through the finished
    // action and not the failed one.
    ASSERT_FALSE(answer.failed);
    EXPECT_EQ(answer.code, 3);
}

}  // namespace
