/*
 * Makes remote calls through a test client against a fake game server and checks who hears of each
 * result, how often and on which thread. Most tests queue the fake's answers, make their calls,
 * run the main loop until the client's queue is empty, and then read the records that the
 * callbacks filled. The driven tests hold the server back instead and feed the operation its
 * connection events by hand, so that their order is exact. Where two calls run at once, no test
 * relies on which of them gets which answer.
 */
#include "RestOperation.h"

#include <gtest/gtest.h>

#include "TestRestClient.h"

namespace {

// One answer of the server and the callback it must lead to. The name goes into the failure
// messages, since all cases run in one loop.
struct OutcomeCase {
    const char* name;
    FakeAnswer answer;
    std::optional<int> finishedWithCode;  // none: the failed callback
};

// Must stand before the table below: variables of one source file are initialised in order, and
// the table copies this text. The 200 items of 20 letters make it more than 6000 characters long,
// and it parses only if its pieces are joined whole and in order.
const std::string kLongAnswer = [] {
    Json answer{{"response", 1}};
    for (int i = 0; i < 200; ++i) answer["item_" + std::to_string(i)] = std::string(20, 'a' + i % 26);
    return answer.dump();
}();

// The finished callback needs a JSON object whose "response" is a number; neither the HTTP status
// nor the value of the number matters. So status 500 with response 1 finishes, and so does the
// refusal with code 5, while "1" as text, null or a bare number fails. The deeply nested case is
// well-formed JSON with a good code, and is refused for its depth alone.
const OutcomeCase kOutcomeCases[] = {
    {"success", FakeAnswer::json({{"response", 1}}), 1},
    {"refusal", FakeAnswer::json({{"response", 5}, {"response_message", "Not enough energy"}}), 5},
    {"success as a real number", FakeAnswer::text(R"({"response":1.0})"), 1},
    {"error status with a good answer", FakeAnswer::json({{"response", 1}}, 500), 1},
    {"accented name", FakeAnswer::text("{\"response\":1,\"name\":\"Zo\xC3\xAB\"}"), 1},
    {"many pieces", FakeAnswer::inPieces(kLongAnswer, 3), 1},
    {"no response", FakeAnswer::json({{"animal", {{"name", "Rex"}}}}), std::nullopt},
    {"response as text", FakeAnswer::json({{"response", "1"}}), std::nullopt},
    {"response null", FakeAnswer::text(R"({"response":null})"), std::nullopt},
    {"array", FakeAnswer::text("[1]"), std::nullopt},
    {"number", FakeAnswer::text("1"), std::nullopt},
    {"empty body", FakeAnswer::text(""), std::nullopt},
    {"error page", FakeAnswer::text("<h1>Internal Server Error</h1>", 500, "text/html"), std::nullopt},
    {"no UTF-8", FakeAnswer::text("{\"response\":1,\"name\":\"\xFF\"}"), std::nullopt},
    {"nested thousands deep",
     FakeAnswer::text("{\"response\":1,\"a\":" + std::string(5000, '[') + std::string(5000, ']') + "}"),
     std::nullopt},
};

class RestOperationTest : public RemoteCallTest {
protected:
    // Serves the records of targets and delegates alike. As calls() adds both counters, a total of
    // 1 together with one finished (or one failed) call proves that the other callback stayed
    // silent.
    void expectOutcome(const CallRecord& record, const OutcomeCase& c) {
        EXPECT_EQ(record.calls(), 1) << c.name;
        EXPECT_TRUE(record.onMainThread) << c.name;
        if (c.finishedWithCode) {
            EXPECT_EQ(record.finished, 1) << c.name;
            EXPECT_EQ(record.responseCode, *c.finishedWithCode) << c.name;
            // Parsed only for the cases that finish, because some bodies of the failing cases,
            // such as the empty one, are no JSON.
            EXPECT_EQ(record.parsedResponse, Json::parse(c.answer.body)) << c.name;
        } else {
            EXPECT_EQ(record.failed, 1) << c.name;
        }
    }
};

TEST_F(RestOperationTest, TheTargetFormHearsTheCodeAndAnswerOrThatTheAnswerWasUnusable) {
    for (const auto& c : kOutcomeCases) {
        // Queued before the call is made, so that the answer is ready whenever the request
        // arrives.
        server.answerNext(c.answer);
        auto target = callWithTarget("job.doJob");
        // Ends the whole test on a timeout, as a call still running could take the answer meant
        // for the next case.
        ASSERT_TRUE(client.waitForCalls()) << c.name;
        expectOutcome(target->record, c);
    }
}

// Each case is called twice, once with a delegate the call holds and once with one it doesn't, so
// two equal answers are queued and either call may take either.
TEST_F(RestOperationTest, TheDelegateFormsHearTheSameWithTheMethodsName) {
    for (const auto& c : kOutcomeCases) {
        auto held = std::make_shared<RecordingDelegate>();
        auto notHeld = std::make_shared<RecordingDelegate>();
        server.answerNext(c.answer);
        server.answerNext(c.answer);
        // The pointer type picks the form. A plain shared_ptr to the derived class would convert
        // to both the shared and the weak parameter and be ambiguous, hence the explicit
        // conversion.
        client.callRemoteMethod("battle.attack", Json::object(), std::shared_ptr<RestResponseDelegate>(held));
        auto operation = client.callRemoteMethod("battle.attack", Json::object(),
                                                 std::weak_ptr<RestResponseDelegate>(notHeld));
        // The weak form leaves ownership with the caller. This delegate hears its answer only
        // because notHeld keeps it alive to the end of the loop body.
        EXPECT_FALSE(operation->isDelegateRetained());
        ASSERT_TRUE(client.waitForCalls()) << c.name;
        for (const auto* delegate : {held.get(), notHeld.get()}) {
            expectOutcome(delegate->record, c);
            EXPECT_EQ(delegate->record.method, "battle.attack") << c.name;
        }
    }
}

TEST_F(RestOperationTest, TheCallHoldsItsTargetOrHeldDelegateUntilItEnds) {
    auto target = std::make_shared<RecordingTarget>();
    auto delegate = std::make_shared<RecordingDelegate>();
    // Weak pointers watch the two objects without keeping them alive, so expired() tells whether
    // anybody else still holds them.
    std::weak_ptr<RecordingTarget> watchedTarget = target;
    std::weak_ptr<RecordingDelegate> watchedDelegate = delegate;
    // The callbacks note into records that outlive their callers.
    auto targetRecord = std::make_shared<CallRecord>();
    // The lambda captures the record and not the target. Capturing the target would keep it alive
    // by itself and hide whether the action holds it.
    client.callRemoteMethod(
        "job.getJobs", Json::object(),
        RestClient::FinishedAction::forTarget(
            target, [targetRecord](const Json&, const Json&) { ++targetRecord->finished; }),
        RestClient::FailedAction::make(target, &RecordingTarget::didFail));
    client.callRemoteMethod("job.getJobs", Json::object(), std::shared_ptr<RestResponseDelegate>(delegate));
    target.reset();
    delegate.reset();
    // The callbacks come on the main thread, whose loop has not run since the calls were made, so
    // both calls are still open and must be the only owners.
    EXPECT_FALSE(watchedTarget.expired());
    EXPECT_FALSE(watchedDelegate.expired());
    ASSERT_TRUE(client.waitForCalls());
    EXPECT_EQ(targetRecord->finished, 1);
    // Once the calls have ended nothing may keep the caller's objects, or every call would leak
    // its target or delegate.
    EXPECT_TRUE(watchedTarget.expired());
    EXPECT_TRUE(watchedDelegate.expired());
}

TEST_F(RestOperationTest, AnOperationThatDropsTheAnswerCallsNobody) {
    class DroppingOperation : public RestOperation {
    public:
        // Returning false drops the answer before either callback, so code 6 reaches nobody and
        // code 2 passes.
        bool preProcessResponse(const Json& code, const Json&) override { return code != 6; }
    };
    // The client asks this factory for the operation of each call, so it has to be set before the
    // calls are made.
    client.operationClass = [] { return std::make_shared<DroppingOperation>(); };
    server.answerNext(FakeAnswer::json({{"response", 6}}));
    server.answerNext(FakeAnswer::json({{"response", 2}}));
    auto dropped = callWithTarget("job.doJob");
    auto kept = callWithTarget("job.doJob");
    ASSERT_TRUE(client.waitForCalls());
    // The calls run at once, so the answer with code 6 may go to either of them. The sum proves
    // that exactly one was called back, and the next line takes the code from that one: if "kept"
    // got the 6, "dropped" has the 2.
    EXPECT_EQ(dropped->record.calls() + kept->record.calls(), 1);
    EXPECT_EQ((dropped->record.calls() ? dropped : kept)->record.responseCode, 2);
}

TEST_F(RestOperationTest, ACancelledCallNeverCallsBackThoughItsAnswerArrives) {
    server.holdAnswers();
    auto target = callWithTarget("job.doJob");
    auto delegate = std::make_shared<RecordingDelegate>();
    auto operation =
        client.callRemoteMethod("job.doJob", Json::object(), std::weak_ptr<RestResponseDelegate>(delegate));
    // Both requests must have reached the server before the cancel; otherwise this would only test
    // calls that were never sent.
    ASSERT_TRUE(waitOnMainLoop([&] { return server.requestCount() == 2; }));
    client.restOperationQueue()->cancelAllOperations();
    // Cancelling finishes the operation at once, with no turn of the main loop in between.
    EXPECT_TRUE(operation->isFinished());
    server.releaseAnswers();
    ASSERT_TRUE(waitOnMainLoop([&] { return server.answeredCount() == 2; }));
    // The server has answered, but events may still be on their way to the main loop. A complete
    // later call gives them time to arrive, so that the zeros below mean something.
    auto after = callWithTarget("job.getJobs");
    ASSERT_TRUE(waitOnMainLoop([&] { return after->record.calls() == 1; }));
    EXPECT_EQ(target->record.calls(), 0);
    EXPECT_EQ(delegate->record.calls(), 0);
}

// Drives the operation as its connection does, with a whole answer that is already on its way when the
// operation is cancelled, and with a second response that starts the body again.
class DrivenOperationTest : public RemoteCallTest {
protected:
    // The answers are held before the operation starts, so its real connection stays silent and
    // the test's own events are the only ones. The operation is started directly and not through
    // the client's queue; the client only builds the request.
    void SetUp() override {
        RemoteCallTest::SetUp();
        server.holdAnswers();
        operation->initWithRequest(client.generateRequest("job.doJob", Json::object()),
                                   RestClient::FinishedAction::make(target, &RecordingTarget::didFinish),
                                   RestClient::FailedAction::make(target, &RecordingTarget::didFail));
        operation->start();
    }
    // Cancels before the answers are released, so that the real answer can't reach the operation.
    // The base class comes last, as it removes the handler that counts lost connections.
    void TearDown() override {
        operation->cancel();
        server.releaseAnswers();
        RemoteCallTest::TearDown();
    }
    // Usable only after start(), which SetUp has called. The callbacks take their sender, so the
    // tests pass the operation's own connection.
    URLConnection& connection() { return *operation->storedConnection(); }

    std::shared_ptr<RestOperation> operation = std::make_shared<RestOperation>();
    std::shared_ptr<RecordingTarget> target = std::make_shared<RecordingTarget>();
};

// If the second response did not clear the body, the text would be the HTML followed by the JSON,
// which doesn't parse, and the failed callback would come. The two later pieces must still be
// joined into one answer.
TEST_F(DrivenOperationTest, ASecondResponseStartsTheBodyAfresh) {
    operation->connection(connection(), URLResponse(302, {}));
    operation->connection(connection(), std::string_view("<html>moved</html>"));
    operation->connection(connection(), URLResponse(200, {}));
    operation->connection(connection(), std::string_view(R"({"response":)"));
    operation->connection(connection(), std::string_view("1}"));
    operation->connectionDidFinishLoading(connection());
    EXPECT_EQ(target->record.finished, 1);
    EXPECT_EQ(target->record.responseCode, 1);
    EXPECT_TRUE(operation->isFinished());
    EXPECT_FALSE(operation->isExecuting());
}

TEST_F(DrivenOperationTest, CancelledWithTheWholeAnswerInHandItCallsNobody) {
    operation->connection(connection(), URLResponse(200, {}));
    operation->connection(connection(), std::string_view(R"({"response":1})"));
    operation->cancel();
    EXPECT_TRUE(operation->isFinished());
    // Tries both possible endings after the cancel. Neither may reach the target, and the error
    // may not count as a lost connection either.
    operation->connectionDidFinishLoading(connection());
    operation->connection(connection(), URLError{URLError::Code::ConnectionLost, "lost"});
    EXPECT_EQ(target->record.calls(), 0);
    EXPECT_EQ(connectionFailures, 0);
}

// A screen that uses the non-holding form and cancels its call when it goes away.
class DepartingScreen : public RecordingDelegate {
public:
    // The counter belongs to the test, because it is read after the screen is gone.
    explicit DepartingScreen(int& messagesAfterDeparture) : messagesAfterDeparture_(messagesAfterDeparture) {}
    // The flag is set after cancel(), so only messages later than the cancel are counted.
    ~DepartingScreen() override {
        if (operation) operation->cancel();
        departed_ = true;
    }
    void remoteMethodDidLoad(const std::string&, int, const Json&) override { noteMessage(); }
    void remoteMethodDidFail(const std::string&) override { noteMessage(); }
    // The screen holds its operation while the operation knows the screen only weakly. With the
    // holding form the two would keep each other alive and the destructor would not run while the
    // call was open.
    std::shared_ptr<RestOperation> operation;

private:
    void noteMessage() {
        if (departed_) ++messagesAfterDeparture_;
    }
    int& messagesAfterDeparture_;
    bool departed_ = false;
};

TEST_F(RestOperationTest, ANonHoldingDelegateThatCancelsInItsTeardownIsNeverMessagedAfterIt) {
    int messagesAfterDeparture = 0;
    server.holdAnswers();
    auto screen = std::make_shared<DepartingScreen>(messagesAfterDeparture);
    screen->operation = client.callRemoteMethod("posse.getInviteCount", Json::object(),
                                                std::weak_ptr<RestResponseDelegate>(screen));
    ASSERT_TRUE(waitOnMainLoop([&] { return server.requestCount() == 1; }));
    // Drops the only strong reference, so the destructor runs here and cancels while the server
    // still holds the answer.
    screen.reset();
    server.releaseAnswers();
    ASSERT_TRUE(client.waitForCalls());
    auto after = callWithTarget("job.getJobs");
    ASSERT_TRUE(waitOnMainLoop([&] { return after->record.calls() == 1; }));
    EXPECT_EQ(messagesAfterDeparture, 0);
}

TEST_F(RestOperationTest, ACallCancelledBeforeItsTurnIsNeverSent) {
    auto delegate = std::make_shared<RecordingDelegate>();
    auto cancelled = client.callRemoteMethod("item.buyItem", {{"item_id", "9"}},
                                             std::weak_ptr<RestResponseDelegate>(delegate));
    // The main loop has not turned since the call was made, so the operation is cancelled while it
    // still waits in the queue.
    cancelled->cancel();
    auto after = callWithTarget("job.getJobs");
    ASSERT_TRUE(waitOnMainLoop([&] { return after->record.calls() == 1; }));
    ASSERT_TRUE(client.waitForCalls());
    // Stops here on a wrong count, because the next line reads the first request.
    ASSERT_EQ(server.requestCount(), 1u);
    EXPECT_EQ(server.requests()[0].method(), "job.getJobs");
    EXPECT_EQ(delegate->record.calls(), 0);
}

// Covers a connection that is never made and one that breaks after the request. Both must report
// to the application's handler once per call, not to the caller.
TEST_F(RestOperationTest, ALostConnectionStopsTheClientOncePerCallAndCallsNobody) {
    struct Case {
        const char* name;
        bool refused;
    };
    for (const Case c : {Case{"refused port", true}, Case{"dropped connection", false}}) {
        connectionFailures = 0;
        // A client of its own for the failing calls, so that the fixture's client can show
        // afterwards that other calls still work.
        TestRestClient failing(
            c.refused ? "http://127.0.0.1:" + std::to_string(FakeGameServer::refusedPort()) + "/api"
                      : server.apiUrl(),
            server);
        if (!c.refused) {
            server.answerNext(FakeAnswer::dropped());
            server.answerNext(FakeAnswer::dropped());
        }
        auto first = callWithTarget(failing, "job.doJob");
        auto second = callWithTarget(failing, "job.doJob");
        ASSERT_TRUE(failing.waitForCalls()) << c.name;
        EXPECT_EQ(connectionFailures, 2) << c.name;
        EXPECT_EQ(first->record.calls() + second->record.calls(), 0) << c.name;
        // Nothing is retried, and the next calls still go out.
        auto next = callWithTarget("job.getJobs");
        ASSERT_TRUE(waitOnMainLoop([&] { return next->record.calls() == 1; })) << c.name;
        EXPECT_EQ(next->record.finished, 1) << c.name;
    }
    // The refused round brings the server only its follow-up call, the dropped round two calls and
    // a follow-up: 1 + 3 = 4. A retry would raise the count.
    EXPECT_EQ(server.requestCount(), 4u);
}

TEST_F(RestOperationTest, MoreCallsThanTheQueueRunsAtOnceAllComeBack) {
    // Twice the limit plus one makes the queue refill as calls end: with a limit of 4 it would be
    // 9 calls, of which at least 5 have to wait.
    const size_t count = client.restOperationQueue()->maxConcurrentOperationCount() * 2 + 1;
    std::vector<std::shared_ptr<RecordingTarget>> targets;
    for (size_t i = 0; i < count; ++i) targets.push_back(callWithTarget("job.getJobs"));
    ASSERT_TRUE(client.waitForCalls());
    for (const auto& target : targets) EXPECT_EQ(target->record.finished, 1);
    EXPECT_EQ(server.requestCount(), count);
}

}  // namespace
