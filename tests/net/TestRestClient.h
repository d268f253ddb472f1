#pragma once
// A client of the fake game server, and what the suites of the remote calls share: the manual clock (so
// that "call_id" is known), a count of lost connections, and callbacks that note what reached them.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "RestClient.h"
#include "RestOperation.h"
#include "Utility.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/OperationQueue.h"
#include "platform/foundation/RunLoop.h"
#include "support/FakeGameServer.h"
#include "support/MainLoopWait.h"

inline constexpr double kClockStart = 1'700'000'000.0;

class TestRestClient : public RestClient {
public:
    explicit TestRestClient(const FakeGameServer& server) : TestRestClient(server.apiUrl(), server) {}
    TestRestClient(std::string apiUrl, const FakeGameServer& server)
        : apiUrl_(std::move(apiUrl)), apiKey_(server.apiKey()), appSecret_(server.appSecret()) {
        resetClient();
    }

    void signIn(const std::string& sessionKey, const std::string& sessionSecret) {
        setSessionKey(sessionKey);
        setSecret(sessionSecret);
    }
    // Waits until every call has ended, with or without a callback.
    bool waitForCalls() {
        return waitOnMainLoop([&] { return restOperationQueue()->operationCount() == 0; });
    }

    RestOperationClass operationClass;

protected:
    std::string getApiUrl() const override { return apiUrl_; }
    std::string getAppSecret() const override { return appSecret_; }
    std::string getApiKey() const override { return apiKey_; }
    std::string getApiVersion() const override { return "1.5"; }
    RestOperationClass getRestOperationClass() const override {
        return operationClass ? operationClass : RestClient::getRestOperationClass();
    }

private:
    std::string apiUrl_;
    std::string apiKey_;
    std::string appSecret_;
};

// What reached a caller: the finished callback (code and answer), the failed one, and on which thread.
struct CallRecord {
    int finished = 0;
    int failed = 0;
    Json responseCode;
    Json parsedResponse;
    std::string method;
    bool onMainThread = true;

    int calls() const { return finished + failed; }
    void noteThread() { onMainThread = onMainThread && RunLoop::main().isLoopThread(); }
};

// The caller of the target form.
class RecordingTarget {
public:
    void didFinish(const Json& code, const Json& answer) {
        record.noteThread();
        ++record.finished;
        record.responseCode = code;
        record.parsedResponse = answer;
    }
    void didFail() {
        record.noteThread();
        ++record.failed;
    }
    CallRecord record;
};

// The caller of the delegate forms.
class RecordingDelegate : public RestResponseDelegate {
public:
    void remoteMethodDidLoad(const std::string& method, int responseCode,
                             const Json& parsedResponse) override {
        record.noteThread();
        ++record.finished;
        record.method = method;
        record.responseCode = responseCode;
        record.parsedResponse = parsedResponse;
    }
    void remoteMethodDidFail(const std::string& method) override {
        record.noteThread();
        ++record.failed;
        record.method = method;
    }
    CallRecord record;
};

class RemoteCallTest : public ::testing::Test {
protected:
    void SetUp() override {
        RunLoop::main().useManualClock(kClockStart);
        Utility::setInternetConnectionFailedHandler([this] { ++connectionFailures; });
    }
    void TearDown() override {
        client.resetClient();
        client.waitForCalls();
        Utility::setInternetConnectionFailedHandler(nullptr);
        RunLoop::main().reset();
        RunLoop::main().useSystemClock();
    }

    // A call in the target form; the record shows what came back.
    std::shared_ptr<RecordingTarget> callWithTarget(TestRestClient& through, const std::string& method,
                                                    const Json& params = Json::object()) {
        auto target = std::make_shared<RecordingTarget>();
        through.callRemoteMethod(method, params,
                                 RestClient::FinishedAction::make(target, &RecordingTarget::didFinish),
                                 RestClient::FailedAction::make(target, &RecordingTarget::didFail));
        return target;
    }
    std::shared_ptr<RecordingTarget> callWithTarget(const std::string& method,
                                                    const Json& params = Json::object()) {
        return callWithTarget(client, method, params);
    }

    FakeGameServer server;
    TestRestClient client{server};
    int connectionFailures = 0;
};
