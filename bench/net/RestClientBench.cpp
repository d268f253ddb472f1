// What one server call costs the client: building and signing it, and a whole round trip to a server on
// loopback, against the same request made with libcurl alone. The difference is the client's own share:
// the queue, the hand-overs between threads and the parsing of the answer.
#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <memory>
#include <string>

#include "RestClient.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/URLRequest.h"
#include "support/FakeGameServer.h"

namespace {

class BenchRestClient : public RestClient {
public:
    // resetClient is called in the body, when apiUrl_ is set and virtual calls reach the getters
    // of this class. From the base constructor they would not.
    explicit BenchRestClient(std::string apiUrl) : apiUrl_(std::move(apiUrl)) { resetClient(); }

protected:
    std::string getApiUrl() const override { return apiUrl_; }
    std::string getAppSecret() const override { return "fedcba9876543210fedcba9876543210"; }
    std::string getApiKey() const override { return "0123456789abcdef0123456789abcdef"; }
    std::string getApiVersion() const override { return "1.5"; }

private:
    std::string apiUrl_;
};

Json tenParameters() {
    // Starts as null and becomes an object with the first key. The values run "value number 0",
    // "value number 7919", "value number 15838" and so on.
    Json params;
    for (int i = 0; i < 10; ++i)
        params["param_" + std::to_string(i)] = "value number " + std::to_string(i * 7919);
    return params;
}

void BM_BuildAndSignTenParameterCall(benchmark::State& state) {
    // The request is built and never sent, so nothing has to listen at this address.
    BenchRestClient client("http://127.0.0.1:1/api");
    const Json params = tenParameters();
    for (auto _ : state) benchmark::DoNotOptimize(client.generateRequest("job.doJob", params));
}
BENCHMARK(BM_BuildAndSignTenParameterCall);

struct Answered {
    int count = 0;
};

void BM_RoundTripThroughClient(benchmark::State& state) {
    // The server keeps connections open here and in BM_RoundTripWithLibcurlAlone, so the two
    // figures compare like with like.
    FakeGameServer server(/*keepConnectionsOpen=*/true);
    BenchRestClient client(server.apiUrl());
    const Json params = tenParameters();
    auto answered = std::make_shared<Answered>();
    const auto finished = RestClient::FinishedAction::forTarget(
        answered, [answered](const Json&, const Json&) { ++answered->count; });
    for (auto _ : state) {
        const int before = answered->count;
        client.callRemoteMethod("job.doJob", params, finished, RestClient::FailedAction());
        // The answer is delivered by the main loop, so the loop has to run for the count to rise.
        // The wait gives up after 10 seconds; such a round adds nothing to the count, and the
        // items reported below are answers received, not calls made.
        RunLoop::main().runUntil([&] { return answered->count > before; }, 10);
    }
    state.SetItemsProcessed(answered->count);
}
// Much of a round is spent waiting for other threads, which the processor time of this thread
// would not show.
BENCHMARK(BM_RoundTripThroughClient)->UseRealTime();

// Takes the answer's body and drops it; without it libcurl would write the body to standard
// output. Returning less than the full length would make libcurl abort the transfer.
size_t discard(char*, size_t size, size_t count, void*) {
    return size * count;
}

void BM_RoundTripWithLibcurlAlone(benchmark::State& state) {
    FakeGameServer server(/*keepConnectionsOpen=*/true);
    BenchRestClient client(server.apiUrl());
    // Built and signed once, before the loop, so the rounds time the transfer alone.
    const URLRequest request = client.generateRequest("job.doJob", tenParameters());
    CURL* easy = curl_easy_init();
    curl_slist* headers = nullptr;
    headers = curl_slist_append(
        headers, ("Content-Type: " + *request.valueForHTTPHeaderField("Content-Type")).c_str());
    // A header name with nothing after the colon tells libcurl to leave that header out, so it
    // does not wait for the server's go-ahead before a larger body.
    headers = curl_slist_append(headers, "Expect:");
    curl_easy_setopt(easy, CURLOPT_URL, request.url().absoluteString().c_str());
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
    // libcurl keeps this pointer and does not copy the body, so the bytes must stay in place until
    // the last transfer is done. The URL, by contrast, is copied.
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request.HTTPBody().data());
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.HTTPBody().size()));
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, discard);
    for (auto _ : state) {
        if (curl_easy_perform(easy) != CURLE_OK) state.SkipWithError("the request failed");
    }
    // The easy handle uses this list without copying it, so it is freed only after the last
    // transfer.
    curl_slist_free_all(headers);
    curl_easy_cleanup(easy);
}
BENCHMARK(BM_RoundTripWithLibcurlAlone)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
