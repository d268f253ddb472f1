#pragma once
// The game-server client talking to the fake game server over loopback, with the installation's
// settings pointing at it and a data folder of the test's own.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "RemoteCollection.h"
#include "RestResponseDelegate.h"
#include "ZPRestClient.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Settings.h"
#include "support/FakeGameServer.h"
#include "support/MainLoopWait.h"

inline constexpr const char* kTestApiKey = "0123456789abcdef0123456789abcdef";
inline constexpr const char* kTestAppSecret = "fedcba9876543210fedcba9876543210";

// Whatever reached the caller of a server call or a collection load.
class CallRecorder : public RestResponseDelegate {
public:
    void finished(const Json& code, const Json&) { codes.push_back(code.dump()); }
    void failed() { codes.push_back("failed"); }
    void loaded(const Json& result) { codes.push_back(result.dump()); }
    void remoteMethodDidLoad(const std::string&, int code, const Json&) override {
        codes.push_back(std::to_string(code));
    }
    void remoteMethodDidFail(const std::string&) override { codes.push_back("failed"); }

    std::vector<std::string> codes;
};

// Runs what is already on its way to the main loop for a short real-time while, for checks that
// something does not arrive.
inline void drainMainLoop(double seconds = 0.2) {
    RunLoop::main().runUntil([] { return false; }, seconds);
}

class GameServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        dataFolder_ = std::filesystem::temp_directory_path() /
                      ("records-game-" + std::to_string(::getpid()) + "-" +
                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dataFolder_);
        Settings settings;
        settings.serverUrl = server.baseUrl();
        settings.apiKey = kTestApiKey;
        settings.appSecret = kTestAppSecret;
        settings.dataDirectory = dataFolder_.string();
        Settings::setCurrent(settings);
        server.setApiKey(kTestApiKey);
        server.setAppSecret(kTestAppSecret);
        client().resetClient();
    }
    void TearDown() override {
        client().resetClient();
        drainMainLoop(0.05);
        RunLoop::main().reset();
        Settings::resetCurrent();
        std::filesystem::remove_all(dataFolder_);
    }

    static ZPRestClient& client() { return ZPRestClient::sharedManager(); }
    ZPRestClient::Finished finished() {
        return ZPRestClient::Finished::make(recorder, &CallRecorder::finished);
    }
    ZPRestClient::Failed failed() { return ZPRestClient::Failed::make(recorder, &CallRecorder::failed); }
    CollectionLoadedAction loaded() { return CollectionLoadedAction::make(recorder, &CallRecorder::loaded); }

    // Waits until the server has seen `count` requests in all.
    bool waitForRequests(size_t count) {
        return waitOnMainLoop([&] { return server.requestCount() >= count; });
    }
    bool waitForCallbacks(size_t count) {
        return waitOnMainLoop([&] { return recorder->codes.size() >= count; });
    }

    // The method's own parameters of a recorded call: everything but the protocol's.
    static std::map<std::string, std::string> ownParams(const RecordedRequest& request) {
        auto params = request.params;
        for (const char* name : {"method", "api_key", "call_id", "version", "sig", "session_key"})
            params.erase(name);
        return params;
    }

    FakeGameServer server;
    std::shared_ptr<CallRecorder> recorder = std::make_shared<CallRecorder>();

private:
    std::filesystem::path dataFolder_;
};
