/*
 * Gives tests a scripted server behind a real RestClient. Answers are queued with script(), call()
 * sends a request and counts it as outstanding, and answerCalls() runs the main loop until that
 * count is back to 0. The requests that arrived can then be read through calls() and intParams().
 */
#include "ListServer.h"

#include <gtest/gtest.h>

#include "platform/foundation/Conversions.h"
#include "platform/foundation/Json.h"
#include "support/MainLoopWait.h"

// Takes the address and keys from the fake server, so requests made through the client go there.
// It keeps only a reference, so the server must outlive it.
class ListServer::Client : public RestClient {
public:
    explicit Client(const FakeGameServer& server) : server_(server) {}

protected:
    std::string getApiUrl() const override { return server_.apiUrl(); }
    std::string getAppSecret() const override { return server_.appSecret(); }
    std::string getApiKey() const override { return server_.apiKey(); }
    std::string getApiVersion() const override { return "1.5"; }

private:
    const FakeGameServer& server_;
};

int ListServer::Call::intParam(const std::string& name) const {
    const auto found = params.find(name);
    // Parameters are recorded as text. A missing one gives -1, the same as one sent as -1.
    return found == params.end() ? -1 : intValue(std::string_view(found->second));
}

ListServer::ListServer()
    : client_(std::make_shared<Client>(server_)), outstanding_(std::make_shared<int>(0)) {
    client_->resetClient();
}

ListServer::~ListServer() = default;

void ListServer::script(const Json& answer) {
    // A null Json stands for a broken server: status 500 with an HTML body. Anything else is sent
    // as JSON.
    server_.answerNext(answer.is_null()
                           ? FakeAnswer::text("<html>Internal Server Error</html>", 500, "text/html")
                           : FakeAnswer::json(answer));
}

void ListServer::call(const std::string& method, const Json& params,
                      const RestClient::FinishedAction& finished, const RestClient::FailedAction& failed) {
    // Counted before sending, so a callback that came at once could not take the count below zero.
    ++*outstanding_;
    // The answer is counted before it reaches the collection, whichever way it comes.
    std::weak_ptr<int> outstanding = outstanding_;
    auto countDown = [outstanding] {
        // The weak pointer lets an answer that arrives after this object is gone pass without
        // touching a freed counter.
        if (auto count = outstanding.lock()) --*count;
    };
    client_->callRemoteMethod(method, params,
                              RestClient::FinishedAction::unbound([countDown, finished = finished.held()](
                                                                      const Json& code, const Json& answer) {
                                  countDown();
                                  finished(code, answer);
                              }),
                              RestClient::FailedAction::unbound([countDown, failed = failed.held()] {
                                  // Failures are counted down as well; otherwise answerCalls()
                                  // would wait for a call that had already ended.
                                  countDown();
                                  failed();
                              }));
}

void ListServer::answerCalls() {
    // The assertion returns only from this method, so the calling test continues after a failure
    // here.
    ASSERT_TRUE(waitOnMainLoop([this] { return *outstanding_ == 0; })) << "a call was never answered";
}

std::vector<ListServer::Call> ListServer::calls() const {
    std::vector<Call> result;
    for (const auto& request : server_.requests()) result.push_back({request.method(), request.params});
    return result;
}

std::vector<int> ListServer::intParams(const std::string& method, const std::string& name) const {
    std::vector<int> result;
    for (const auto& call : calls()) {
        // Filtering by method keeps other calls, such as removals, out of the list; the order of
        // the requests is kept.
        if (call.method == method) result.push_back(call.intParam(name));
    }
    return result;
}
