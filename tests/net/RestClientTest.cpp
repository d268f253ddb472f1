/*
 * Checks the requests RestClient builds, signs and sends, and how it reads the answers. Most tests
 * send a call to a fake server, which records the parameters and works out whether the key and
 * signature hold; others inspect a request or signature without sending it. The client and the
 * server each keep a secret, so a test that signs in has to give both the same one. The clock
 * moves under the test's control, which makes call IDs predictable. The tests at the end cover the
 * static parsing functions and need neither server nor client.
 */
#include "RestClient.h"

#include <gtest/gtest.h>

#include <set>

#include "TestRestClient.h"
#include "platform/foundation/URLRequest.h"

namespace {

using Names = std::set<std::string>;

Names namesOf(const std::map<std::string, std::string>& params) {
    Names names;
    for (const auto& [name, value] : params) names.insert(name);
    return names;
}

// Moves on by one character after a match, so overlapping matches count too: "aa" occurs twice in
// "aaa". Boundary lines that shared a line break would thus both be counted.
size_t occurrences(const std::string& text, const std::string& piece) {
    size_t count = 0;
    for (size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) ++count;
    return count;
}

// A delimiter as it stands in the body: the line break that ends the preceding content, two
// hyphens, the boundary and another line break.
const std::string kBoundaryLine = "\r\n--" + std::string(RestClient::kBoundary) + "\r\n";

class RestClientTest : public RemoteCallTest {
protected:
    // Waits for the call to end before reading the server's list, so the last entry is the request
    // just sent. It should not be used while another call is on its way, since that one could come
    // last.
    RecordedRequest sendAndRecord(const std::string& method, const Json& params = Json::object()) {
        callWithTarget(method, params);
        EXPECT_TRUE(client.waitForCalls());
        EXPECT_FALSE(server.requests().empty());
        return server.requests().back();
    }
};

TEST_F(RestClientTest, ACallWithoutParametersCarriesOnlyTheProtocolsOwn) {
    struct Case {
        bool signedIn;
        Names names;
    };
    // The order matters: signing in is not undone between cases, so the signed-out case has to
    // come first.
    const Case cases[] = {
        {false, {"method", "api_key", "call_id", "version", "sig"}},
        {true, {"method", "session_key", "api_key", "call_id", "version", "sig"}},
    };
    for (const auto& c : cases) {
        if (c.signedIn) {
            client.signIn("session-7", "session secret");
            server.setSessionSecret("session secret");
        }
        const RecordedRequest sent = sendAndRecord("job.getJobs");
        // Compares whole sets, so a superfluous parameter fails the test just as a lacking one
        // does.
        EXPECT_EQ(namesOf(sent.params), c.names) << c.signedIn;
        EXPECT_EQ(sent.httpMethod, "POST");
        EXPECT_EQ(sent.path, "/api");
        EXPECT_EQ(*sent.param("method"), "job.getJobs");
        EXPECT_EQ(*sent.param("version"), "1.5");
        // The call ID is the clock's time in whole seconds, not the client's own counter of calls.
        EXPECT_EQ(*sent.param("call_id"), "1700000000");
        EXPECT_TRUE(sent.apiKeyValid) << c.signedIn;
        EXPECT_TRUE(sent.signatureValid) << c.signedIn;
        if (c.signedIn) {
            EXPECT_EQ(*sent.param("session_key"), "session-7");
        }
    }
}

TEST_F(RestClientTest, TheClientsOwnValuesReplaceTheCallersReservedNames) {
    client.signIn("session-7", "session secret");
    server.setSessionSecret("session secret");
    // Five of these names belong to the protocol and must be overwritten, while job_id is the
    // caller's and must come through unchanged. The signature has to be made after the
    // replacement, or the server would not find it valid.
    const Json params{{"method", "evil.method"}, {"api_key", "stolen"},    {"call_id", "1"},
                      {"version", "0.1"},        {"session_key", "other"}, {"job_id", "12"}};
    const RecordedRequest sent = sendAndRecord("job.doJob", params);
    EXPECT_EQ(*sent.param("method"), "job.doJob");
    EXPECT_EQ(*sent.param("api_key"), server.apiKey());
    EXPECT_EQ(*sent.param("call_id"), "1700000000");
    EXPECT_EQ(*sent.param("version"), "1.5");
    EXPECT_EQ(*sent.param("session_key"), "session-7");
    EXPECT_EQ(*sent.param("job_id"), "12");
    EXPECT_TRUE(sent.signatureValid);
}

TEST_F(RestClientTest, TheBodyHasOneBoundaryLinePerPartAndOneBeforeThem) {
    for (const Json& params :
         {Json::object(), Json{{"job_id", "12"}}, Json{{"a", "1"}, {"b", 2}, {"c", "three"}}}) {
        // Builds the request without sending it, so that the body can be checked byte by byte.
        const URLRequest request = client.generateRequest("job.doJob", params);
        const std::string& body = request.HTTPBody();
        // No session_key is among them because this client is not signed in. The three cases give
        // 5, 6 and 8 parts, and so 6, 7 and 9 boundary lines.
        const size_t parts = params.size() + 5;  // with method, api_key, call_id, version and sig
        EXPECT_EQ(occurrences(body, kBoundaryLine), parts + 1) << params;
        EXPECT_EQ(occurrences(body, "Content-Disposition: form-data; name=\""), parts) << params;
        EXPECT_TRUE(body.starts_with(kBoundaryLine)) << params;
        // The body ends with the same line that separates the parts. The usual closing delimiter,
        // with two hyphens after the boundary, does not occur, and the checks below pin that down.
        EXPECT_TRUE(body.ends_with(kBoundaryLine)) << params;
        EXPECT_EQ(occurrences(body, "--\r\n"), 0u) << "no line ends in two hyphens";
        EXPECT_EQ(body.find(std::string(RestClient::kBoundary) + "--"), std::string::npos) << params;
        EXPECT_EQ(occurrences(body, "Content-Type"), 0u) << "no part has a type of its own";
        // In multipart bodies each delimiter line puts two hyphens before the boundary that this
        // header names, so the two differ by those hyphens.
        EXPECT_EQ(*request.valueForHTTPHeaderField("Content-Type"),
                  "multipart/form-data; boundary=---------------------------7d44e178b0434");
        EXPECT_EQ(request.allHTTPHeaderFields().size(), 1u);
        EXPECT_EQ(request.HTTPMethod(), "POST");
        EXPECT_EQ(request.timeoutInterval(), URLRequest::kDefaultTimeoutInterval);
    }
}

TEST_F(RestClientTest, ValuesGoOutAsTheirTextForm) {
    // Numbers become their digits, and texts go out without JSON quotes. An empty text still gets
    // a part of its own instead of being left out.
    const Json params{{"amount", 250}, {"ratio", 1.5}, {"name", "Zo\xC3\xAB"}, {"empty", ""}};
    const RecordedRequest sent = sendAndRecord("animal.depositFunds", params);
    EXPECT_EQ(*sent.param("amount"), "250");
    EXPECT_EQ(*sent.param("ratio"), "1.5");
    EXPECT_EQ(*sent.param("name"), "Zo\xC3\xAB");
    EXPECT_EQ(*sent.param("empty"), "");
    EXPECT_TRUE(sent.signatureValid);
}

TEST_F(RestClientTest, CallsInTheSameSecondShareTheirCallIdWhileTheCounterCountsEveryCall) {
    // The steps add up to 0.2, 0.45 and 1.05 seconds, so only the third call falls into the next
    // second. The counter goes up by one per call regardless of the clock and reaches 3.
    RunLoop::main().advance(0.2);
    const RecordedRequest first = sendAndRecord("job.getJobs");
    RunLoop::main().advance(0.25);
    const RecordedRequest second = sendAndRecord("job.getJobs");
    RunLoop::main().advance(0.6);
    const RecordedRequest third = sendAndRecord("job.getJobs");
    EXPECT_EQ(*first.param("call_id"), "1700000000");
    EXPECT_EQ(*second.param("call_id"), "1700000000");
    EXPECT_EQ(*third.param("call_id"), "1700000001");
    EXPECT_EQ(client.callId(), 3);
}

TEST_F(RestClientTest, TheSignatureSortsNamesWithoutRegardToCase) {
    // Case-blind order puts "apple" before "Banana"; plain character order would not.
    const Json params{{"Banana", "2"}, {"apple", "1"}};
    // Adds the protocol's own parameters to the caller's, which gives the complete set that gets
    // signed.
    Json all = client.setupParamAndSessionVars("fruit.eat", params);
    std::string text;
    // Spells out the expected order by hand instead of sorting, so the test does not repeat the
    // logic it checks. The pairs are joined with nothing between them, as in
    // "apple=1Banana=2call_id=1700000000", and the secret follows at the end.
    for (const char* name : {"api_key", "apple", "Banana", "call_id", "method", "version"}) {
        text += std::string(name) + "=" + all[name].get<std::string>();
    }
    EXPECT_EQ(client.generateSignature(all), Utility::md5(text + server.appSecret()));
    EXPECT_TRUE(sendAndRecord("fruit.eat", params).signatureValid);
}

TEST_F(RestClientTest, TheSignatureFollowsEveryValueAndTheSecretButNotTheOrder) {
    const Json base{{"a", "1"}, {"b", "2"}, {"method", "m"}};
    const std::string signature = client.generateSignature(base);
    // An MD5 digest written in hexadecimal has 32 digits.
    EXPECT_EQ(signature.size(), 32u);
    // The same pairs in another order must give the same signature, because the names are sorted
    // before hashing.
    EXPECT_EQ(client.generateSignature(Json::parse(R"({"method":"m","b":"2","a":"1"})")), signature);
    EXPECT_NE(client.generateSignature({{"a", "1"}, {"b", "3"}, {"method", "m"}}), signature);
    EXPECT_NE(client.generateSignature({{"a", "1"}, {"b", "2"}, {"method", "n"}}), signature);
    // The parameters stay the same from here on, so only the secret can account for a different
    // signature.
    client.setSecret("another secret");
    EXPECT_NE(client.generateSignature(base), signature);
}

TEST_F(RestClientTest, APagesQueryStringIsSignedAndCounted) {
    client.signIn("session-7", "session secret");
    const std::string query = client.generateRequestString("settings", {{"udid", "device-1"}});
    // Building the query string already counts as a call, although nothing has been sent.
    EXPECT_EQ(client.callId(), 1);
    std::map<std::string, std::string> params;
    std::string sig;
    size_t start = 0;
    // Splits the query at each "&" and every pair at its first "=". The pair at position 0 must be
    // the signature and is kept apart, because a signature does not cover itself. Values are taken
    // as they stand, without percent-decoding, so the test sticks to plain ones.
    while (start <= query.size()) {
        size_t end = query.find('&', start);
        if (end == std::string::npos) end = query.size();
        const std::string pair = query.substr(start, end - start);
        const size_t equals = pair.find('=');
        (start == 0 ? sig : params[pair.substr(0, equals)]) = pair.substr(equals + 1);
        if (start == 0) {
            EXPECT_EQ(pair.substr(0, equals), "sig");
        }
        start = end + 1;
    }
    EXPECT_EQ(namesOf(params), (Names{"method", "session_key", "api_key", "call_id", "version", "udid"}));
    EXPECT_EQ(params["method"], "settings");
    // Signs the parsed parameters again with the server's code, so the client is checked against a
    // second implementation.
    EXPECT_EQ(sig, FakeGameServer::signatureOf(params, "session secret"));
}

TEST_F(RestClientTest, ResetSignsOutAndCancelsTheCallsOnTheWay) {
    client.signIn("session-7", "session secret");
    // Any number but 0 would do; it makes the return to 0 visible.
    client.setCallId(41);
    // Holding the answer keeps the call open, so the reset is sure to meet it halfway.
    server.holdAnswers();
    auto target = callWithTarget("job.getJobs");
    ASSERT_TRUE(waitOnMainLoop([&] { return server.requestCount() == 1; }));
    client.resetClient();
    EXPECT_FALSE(client.sessionKey());
    // Signed-out calls are signed with the application's secret, so the session's secret must not
    // outlive the reset.
    EXPECT_EQ(client.secret(), server.appSecret());
    EXPECT_EQ(client.callId(), 0);
    server.releaseAnswers();
    ASSERT_TRUE(waitOnMainLoop([&] { return server.answeredCount() == 1; }));
    // A call made afterwards is answered; the cancelled one never is.
    auto after = callWithTarget("job.getJobs");
    // The full round trip of a second call gives a late answer to the first one time to arrive,
    // which makes the zero below meaningful.
    ASSERT_TRUE(waitOnMainLoop([&] { return after->record.calls() == 1; }));
    EXPECT_EQ(target->record.calls(), 0);
    EXPECT_FALSE(server.requests().back().param("session_key"));
}

TEST_F(RestClientTest, TheUploadFormAddsTheFileAfterTheSignedParameters) {
    // The length is given because the data contains a zero byte; without it the string would end
    // after 8 of its 11 bytes.
    const std::string picture("\x89PNG\r\n\x1a\n\0\1\2", 11);
    auto target = std::make_shared<RecordingTarget>();
    client.callRemoteMethodWithBinaryData(
        "account.uploadPicture", {{"caption", "me"}}, "me.png", "image/png", picture,
        RestClient::FinishedAction::make(target, &RecordingTarget::didFinish),
        RestClient::FailedAction::make(target, &RecordingTarget::didFail));
    ASSERT_TRUE(waitOnMainLoop([&] { return target->record.calls() == 1; }));
    const RecordedRequest sent = server.requests().back();
    // The server finds the signature valid although the body carries a file as well, since only
    // the parameters are signed.
    EXPECT_TRUE(sent.signatureValid);
    EXPECT_EQ(*sent.param("caption"), "me");
    // Stops the test here if there are no parts, as back() must not be called on an empty list.
    ASSERT_FALSE(sent.parts.empty());
    const FormPart& file = sent.parts.back();
    EXPECT_EQ(file.name, "userfile");
    EXPECT_EQ(file.filename, "me.png");
    EXPECT_EQ(file.contentType, "image/png");
    EXPECT_EQ(file.value, picture);
    EXPECT_TRUE(sent.body.ends_with(kBoundaryLine));
    EXPECT_EQ(target->record.finished, 1);
}

TEST_F(RestClientTest, AnAddressThatIsNoURLIsAClearErrorAndCountsNoCall) {
    // A client of its own, so the fixture's client keeps its working address.
    TestRestClient misconfigured("not an address", server);
    EXPECT_THROW(misconfigured.generateRequest("job.getJobs", Json::object()), std::invalid_argument);
    // The exception comes while the request is being built, so no operation has reached the queue.
    EXPECT_EQ(misconfigured.restOperationQueue()->operationCount(), 0u);
}

struct ParseCase {
    const char* bytes;
    bool isObject;
};
// The refused entries fall into three groups: valid JSON that is not an object, text that is no
// JSON or breaks off, and a byte that cannot occur in UTF-8.
const ParseCase kParseCases[] = {
    {R"({"response":1})", true},
    {R"({"response":1,"animal":{"name":"Zo\u00eb"}})", true},
    {"{\"name\":\"Zo\xC3\xAB\"}", true},
    {" {} ", true},
    {"[1,2]", false},
    {"5", false},
    {"\"1\"", false},
    {"null", false},
    {"", false},
    {"not json", false},
    {"<html>500</html>", false},
    {"{\"response\":1", false},
    {"{\"name\":\"\xFF\"}", false},  // no UTF-8
};

TEST(RestClientParse, GivesAnObjectOnlyForAJsonObject) {
    for (const auto& c : kParseCases) {
        const Json parsed = RestClient::parseResponse(c.bytes);
        EXPECT_EQ(parsed.is_object(), c.isObject) << c.bytes;
        if (!c.isObject) {
            // Null is the one way to say "no object", so callers need not tell an array or a
            // number from broken text.
            EXPECT_TRUE(parsed.is_null()) << c.bytes;
        }
    }
    EXPECT_EQ(RestClient::parseResponse("{\"name\":\"Zo\xC3\xAB\"}")["name"], "Zo\xC3\xAB");
}

TEST(RestClientParse, OnlyTheNumberOneIsSuccess) {
    struct Case {
        // Kept as Json because the type counts as well as the value.
        Json code;
        bool success;
    };
    // The number may be written 1 or 1.0, but the text "1", the value true and a null code, as
    // from an answer without one, are not success.
    const Case cases[] = {{1, true},   {1.0, true},  {0, false},   {2, false},      {5, false},
                          {-1, false}, {1.5, false}, {"1", false}, {Json(), false}, {true, false}};
    for (const auto& c : cases) EXPECT_EQ(RestClient::isResponseSuccessful(c.code), c.success) << c.code;
}

}  // namespace
