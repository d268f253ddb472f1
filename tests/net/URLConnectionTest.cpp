/*
 * Loads addresses from the fake server and checks the events a connection hands to its delegate: a
 * response, any data, then a finish, or else a failure. The recording delegate turns the callbacks
 * into short words, so a whole load compares as one list, and load() runs the main loop until
 * either ending has come. The cancel test builds its connection itself and hands it late events,
 * since no ending would ever arrive there. The last test only sets and reads the shared cache.
 */
#include "platform/foundation/URLConnection.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/FakeGameServer.h"
#include "support/MainLoopWait.h"

namespace {

// Notes every event in order, and whether each came on the main thread.
class RecordingDelegate : public URLConnectionDelegate {
public:
    void connection(URLConnection&, const URLResponse& response) override {
        note("response " + std::to_string(response.statusCode()));
        headers = response.allHeaderFields();
    }
    void connection(URLConnection&, std::string_view data) override {
        // Adjoining pieces count as one "data" event, as the network decides how a body is split.
        // The body still gathers every piece, so nothing is lost from the comparison.
        if (events.empty() || events.back() != "data") note("data");
        body += data;
    }
    void connectionDidFinishLoading(URLConnection&) override {
        note("finish");
        ended = true;
    }
    void connection(URLConnection&, const URLError& error) override {
        note("fail");
        failure = error.code;
        ended = true;
    }

    std::vector<std::string> events;
    std::string body;
    URLRequest::HeaderFields headers;
    // Stays empty unless the load fails, so a test can tell a failure from a finish.
    std::optional<URLError::Code> failure;
    bool ended = false;
    // Once an event comes on another thread this stays false, whatever follows.
    bool allOnMainThread = true;

private:
    void note(std::string event) {
        allOnMainThread = allOnMainThread && RunLoop::main().isLoopThread();
        events.push_back(std::move(event));
    }
};

// Only for addresses that URLWithString accepts, as the result is dereferenced without a check.
URLRequest requestFor(const std::string& address) {
    return URLRequest(*URL::URLWithString(address));
}

class URLConnectionTest : public ::testing::Test {
protected:
    void TearDown() override { RunLoop::main().reset(); }

    // Returns after the finish or the failure. The connection is kept in the fixture so that it
    // lives through the wait. On a timeout the test is marked as failed, but the delegate still
    // comes back with what it heard so far.
    std::shared_ptr<RecordingDelegate> load(const URLRequest& request) {
        auto delegate = std::make_shared<RecordingDelegate>();
        connection = URLConnection::connectionWithRequest(request, delegate);
        EXPECT_TRUE(waitOnMainLoop([&] { return delegate->ended; }));
        return delegate;
    }

    FakeGameServer server;
    std::shared_ptr<URLConnection> connection;
};

struct AnswerCase {
    const char* name;
    FakeAnswer answer;
    std::vector<std::string> events;
};

TEST_F(URLConnectionTest, DeliversResponseDataAndEndOnTheMainThread) {
    const AnswerCase cases[] = {
        {"plain", FakeAnswer::text("a picture's bytes"), {"response 200", "data", "finish"}},
        {"error page",
         FakeAnswer::text("<h1>oops</h1>", 500, "text/html"),
         {"response 500", "data", "finish"}},
        {"in pieces", FakeAnswer::inPieces(std::string(5000, 'x'), 7), {"response 200", "data", "finish"}},
        {"empty", FakeAnswer::text(""), {"response 200", "finish"}},
        {"dropped", FakeAnswer::dropped(), {"fail"}},
    };
    for (const auto& c : cases) {
        // The index in the table gives each case its own path, such as "/answers/2" for the third.
        // That lets the request count below prove that this case was asked for exactly once.
        const std::string path = "/answers/" + std::to_string(&c - cases);
        server.serve(path, c.answer);
        auto delegate = load(requestFor(server.baseUrl() + path));
        // A dropped answer may or may not have shown its headers first; it always ends in a failure.
        if (c.answer.drop && delegate->events.size() == 2) delegate->events.erase(delegate->events.begin());
        EXPECT_EQ(delegate->events, c.events) << c.name;
        // A dropped answer may break off anywhere, so its body is not compared.
        if (!c.answer.drop) {
            EXPECT_EQ(delegate->body, c.answer.body) << c.name;
        }
        EXPECT_TRUE(delegate->allOnMainThread) << c.name;
        EXPECT_EQ(server.requestCount(path), 1u) << c.name;
    }
}

TEST_F(URLConnectionTest, SendsTheMethodHeaderFieldsAndBody) {
    URLRequest request = requestFor(server.apiUrl());
    request.setHTTPMethod("POST");
    request.setValue("multipart/form-data; boundary=xyz", "Content-Type");
    request.setHTTPBody(std::string(3000, 'b'));  // long enough that a client might wait for "100 Continue"
    auto delegate = load(request);
    ASSERT_EQ(server.requestCount(), 1u);
    const RecordedRequest sent = server.requests()[0];
    EXPECT_EQ(sent.httpMethod, "POST");
    EXPECT_EQ(sent.path, "/api");
    // The names of the recorded header fields are looked up in lower case, although the request
    // set "Content-Type".
    EXPECT_EQ(sent.headers.at("content-type"), "multipart/form-data; boundary=xyz");
    EXPECT_EQ(sent.body, request.HTTPBody());
    EXPECT_EQ(delegate->headers.at("content-type"), "application/json");
}

TEST_F(URLConnectionTest, ARefusedConnectionFails) {
    auto delegate =
        load(requestFor("http://127.0.0.1:" + std::to_string(FakeGameServer::refusedPort()) + "/api"));
    // The failure must be the sole event: without a connection there is no response to report.
    EXPECT_EQ(delegate->events, std::vector<std::string>{"fail"});
    EXPECT_EQ(delegate->failure, URLError::Code::CannotConnect);
}

TEST_F(URLConnectionTest, AfterCancelNothingReachesTheDelegateAndItIsLetGo) {
    server.holdAnswers();
    auto delegate = std::make_shared<RecordingDelegate>();
    std::weak_ptr<RecordingDelegate> watched = delegate;
    // Not made through load(), which would wait for an ending that a cancelled connection doesn't
    // deliver.
    connection = URLConnection::connectionWithRequest(requestFor(server.baseUrl() + "/held"), delegate);
    // The request has to be at the server first, so that the cancel hits a load in progress.
    ASSERT_TRUE(waitOnMainLoop([&] { return server.requestCount() == 1; }));
    connection->cancel();
    // Events that were already on their way to the main loop when the connection was cancelled.
    connection->deliverResponse(URLResponse(200, {}));
    // These calls stand in for events queued before the cancel, which the connection itself must
    // discard.
    connection->deliverData("late");
    connection->deliverFinish();
    server.releaseAnswers();
    EXPECT_TRUE(delegate->events.empty());
    // The fixture still holds the connection, so the delegate can only expire here if cancel() has
    // let go of it.
    delegate.reset();
    EXPECT_TRUE(watched.expired());
}

TEST_F(URLConnectionTest, TheSharedCacheCanBeSetToNothing) {
    URLCache::setSharedURLCache(std::make_shared<URLCache>(0, 0));
    EXPECT_EQ(URLCache::sharedURLCache()->memoryCapacity(), 0u);
    EXPECT_EQ(URLCache::sharedURLCache()->diskCapacity(), 0u);
}

}  // namespace
