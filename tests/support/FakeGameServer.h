#pragma once
// A game server for tests: real HTTP on 127.0.0.1 (a port the system picks), on its own threads. It
// reads the multipart form with a parser of its own, checks "api_key" and "sig" without any of the
// client's code, records every request, and answers as the test scripts it: per remote method or in
// order, with a JSON object, any text, any status, a body in many pieces, or a dropped connection.
// Plain GET paths (pictures, pages) are served with a count of requests per path.
#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/JsonFwd.h"

struct FakeAnswer {
    int status = 200;
    std::string contentType = "application/json";
    std::string body;
    size_t pieceSize = 0;  // not 0: the body goes out chunked, this many bytes a piece
    bool drop = false;     // the connection is cut after the headers

    static FakeAnswer json(const Json& object, int status = 200);
    static FakeAnswer text(std::string body, int status = 200, std::string contentType = "text/plain");
    static FakeAnswer inPieces(std::string body, size_t pieceSize);
    static FakeAnswer dropped();
};

// One part of a multipart form as the server read it.
struct FormPart {
    std::string name;
    std::optional<std::string> filename;
    std::optional<std::string> contentType;
    std::string value;
};

struct RecordedRequest {
    std::string httpMethod;  // "POST", "GET"
    std::string path;
    std::map<std::string, std::string> headers;  // names in lower case
    std::string body;
    std::vector<FormPart> parts;                // in the order they came
    std::map<std::string, std::string> params;  // the parts without a file
    bool apiKeyValid = false;
    bool signatureValid = false;

    // The remote method's name ("" when the request names none).
    std::string method() const;
    const std::string* param(const std::string& name) const;
};

class FakeGameServer {
public:
    // Connections close after each answer unless they are to be kept open (as for measuring round trips):
    // an open connection holds the server's shutdown up until it times out.
    explicit FakeGameServer(bool keepConnectionsOpen = false);
    ~FakeGameServer();
    FakeGameServer(const FakeGameServer&) = delete;
    FakeGameServer& operator=(const FakeGameServer&) = delete;

    int port() const;
    std::string baseUrl() const;  // "http://127.0.0.1:<port>"
    std::string apiUrl() const;   // the base with "/api"

    // What the signature is checked with: the session secret for calls that carry "session_key", the
    // application secret for the others.
    void setApiKey(std::string apiKey);
    void setAppSecret(std::string appSecret);
    void setSessionSecret(std::string sessionSecret);
    const std::string& apiKey() const;
    const std::string& appSecret() const;

    // Scripted answers. Answers queued with `answerNext` go first, one per call, in order; then the
    // method's own answer; else {"response": 1}.
    void answer(const std::string& method, FakeAnswer answer);
    void answerNext(FakeAnswer answer);
    // A plain GET path.
    void serve(const std::string& path, FakeAnswer answer);
    // While answers are held, every request is recorded and then waits for `releaseAnswers`.
    void holdAnswers();
    void releaseAnswers();
    // Requests whose answer has been handed to the HTTP server for sending.
    size_t answeredCount() const;

    std::vector<RecordedRequest> requests() const;
    size_t requestCount() const;
    size_t requestCount(const std::string& path) const;

    // The MD5 signature the server expects for these parameters and this secret.
    static std::string signatureOf(const std::map<std::string, std::string>& params,
                                   const std::string& secret);
    // A loopback port with nothing listening on it.
    static int refusedPort();

private:
    struct State;
    std::unique_ptr<State> state_;
};
