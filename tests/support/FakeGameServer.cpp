/*
 * Runs an HTTP server inside the test process that records, checks and answers requests by script.
 * A pre-routing hook puts the form's content type aside, the POST route gathers the raw body, and
 * both routes end in `State::handle`, which parses the request, checks key and signature, picks an
 * answer and fills the response. The checks only set flags on the record; the choice of answer
 * does not depend on them. HTTP threads and the test's thread meet in `State` under one mutex,
 * with a condition variable for held answers. The constructor returns once the server runs; the
 * destructor wakes held handlers before it stops and joins.
 */
#include "FakeGameServer.h"

#include <httplib.h>
#include <netinet/in.h>
#include <openssl/evp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <stdexcept>
#include <string_view>
#include <thread>

#include "platform/foundation/Json.h"

namespace {

constexpr const char* kOriginalContentType = "X-Original-Content-Type";

// The lambda takes unsigned char because std::tolower is undefined for negative values, which a
// plain char above 0x7F can give.
std::string lowerCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

bool lessIgnoringCase(const std::string& a, const std::string& b) {
    return std::lexicographical_compare(
        a.begin(), a.end(), b.begin(), b.end(),
        [](unsigned char x, unsigned char y) { return std::tolower(x) < std::tolower(y); });
}

// Two upper-case digits per byte, high nibble first: 0x3F becomes "3F", and the 16 bytes of an MD5
// become 32 characters. `check` compares with ==, so a signature in lower-case digits does not
// match.
std::string md5Hex(const std::string& text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(text.data(), text.size(), digest, &length, EVP_md5(), nullptr);
    static const char* kDigits = "0123456789ABCDEF";
    std::string hex;
    for (unsigned int i = 0; i < length; ++i) {
        hex += kDigits[digest[i] >> 4];
        hex += kDigits[digest[i] & 0xF];
    }
    return hex;
}

// The value of `key="..."` in a part's header line, if it is there.
std::optional<std::string> quotedField(std::string_view line, std::string_view key) {
    // The leading space keeps the key "name" from matching inside `filename="..."`. It also means
    // that the field must follow a space, as it does after "; " in a disposition line.
    std::string marker = " ";
    marker += key;
    marker += "=\"";
    const size_t start = line.find(marker);
    if (start == std::string_view::npos) return std::nullopt;
    const size_t valueStart = start + marker.size();
    const size_t end = line.find('"', valueStart);
    if (end == std::string_view::npos) return std::nullopt;
    return std::string(line.substr(valueStart, end - valueStart));
}

// Takes everything after the marker to the end of the header, so the boundary has to be the last
// parameter and stand without quotes. Without a marker there is no form to parse, and `record`
// leaves the parts empty.
std::optional<std::string> boundaryOf(const std::string& contentType) {
    const std::string marker = "boundary=";
    const size_t at = contentType.find(marker);
    if (at == std::string::npos) return std::nullopt;
    return contentType.substr(at + marker.size());
}

FormPart partOf(std::string_view text) {
    FormPart part;
    const size_t headersEnd = text.find("\r\n\r\n");
    const std::string_view headers = text.substr(0, headersEnd);
    // Without a blank line the whole text counts as headers and the value is empty. Otherwise the
    // value starts after the 4 bytes of the blank line and is kept byte for byte, so a file's
    // binary content survives.
    part.value = headersEnd == std::string_view::npos ? "" : std::string(text.substr(headersEnd + 4));
    size_t lineStart = 0;
    while (lineStart < headers.size()) {
        size_t lineEnd = headers.find("\r\n", lineStart);
        if (lineEnd == std::string_view::npos) lineEnd = headers.size();
        const std::string_view line = headers.substr(lineStart, lineEnd - lineStart);
        // Only the copy used to recognise the header is lowered; the values are cut from the
        // original line, so names and file names keep their case.
        const std::string lower = lowerCase(std::string(line));
        if (lower.starts_with("content-disposition:")) {
            part.name = quotedField(line, "name").value_or("");
            part.filename = quotedField(line, "filename");
        } else if (lower.starts_with("content-type:")) {
            std::string_view type = line.substr(line.find(':') + 1);
            while (type.starts_with(' ')) type.remove_prefix(1);
            part.contentType = std::string(type);
        }
        // Steps over the CRLF. After the last line this lands past the end of the headers, which
        // ends the loop.
        lineStart = lineEnd + 2;
    }
    return part;
}

// The parts between the delimiters "\r\n--<boundary>". A delimiter followed by "--" closes the form; the
// client never sends that, and the last delimiter simply ends the body.
std::vector<FormPart> multipartParts(const std::string& body, const std::string& boundary) {
    // Example with the boundary X and the body "\r\n--X\r\nH\r\n\r\nv\r\n--X\r\n": the first
    // delimiter is at 0, the part starts at 7, the next delimiter is at 13, and the part is
    // "H\r\n\r\nv". From 13 no further delimiter follows, so the loop ends with one part. The CRLF
    // belongs to the delimiter, hence the body must begin with one for its first part to be found.
    std::vector<FormPart> parts;
    const std::string delimiter = "\r\n--" + boundary;
    size_t at = body.find(delimiter);
    while (at != std::string::npos) {
        size_t partStart = at + delimiter.size();
        if (body.compare(partStart, 2, "--") == 0) break;
        if (body.compare(partStart, 2, "\r\n") == 0) partStart += 2;
        const size_t next = body.find(delimiter, partStart);
        if (next == std::string::npos) break;
        parts.push_back(partOf(std::string_view(body).substr(partStart, next - partStart)));
        // The delimiter that ends this part also opens the next, so the search goes on from it and
        // not from behind it.
        at = next;
    }
    return parts;
}

}  // namespace

FakeAnswer FakeAnswer::json(const Json& object, int status) {
    FakeAnswer answer;
    answer.status = status;
    answer.body = object.dump();
    return answer;
}

FakeAnswer FakeAnswer::text(std::string body, int status, std::string contentType) {
    FakeAnswer answer;
    answer.status = status;
    answer.body = std::move(body);
    answer.contentType = std::move(contentType);
    return answer;
}

FakeAnswer FakeAnswer::inPieces(std::string body, size_t pieceSize) {
    FakeAnswer answer = text(std::move(body), 200, "application/json");
    // At least 1, since a piece size of 0 means "not chunked" to `send`.
    answer.pieceSize = std::max<size_t>(pieceSize, 1);
    return answer;
}

FakeAnswer FakeAnswer::dropped() {
    FakeAnswer answer;
    answer.drop = true;
    return answer;
}

std::string RecordedRequest::method() const {
    const std::string* name = param("method");
    return name ? *name : "";
}

// The pointer leads into this record's `params`: null when the name is absent, and valid only as
// long as the record and that entry live.
const std::string* RecordedRequest::param(const std::string& name) const {
    auto found = params.find(name);
    return found == params.end() ? nullptr : &found->second;
}

// What the HTTP threads and the test share. `handle` and the setters take `mutex` before they
// touch the fields below it; `port` and `keepConnectionsOpen` are written by the constructor
// before the server thread starts and are read without it.
struct FakeGameServer::State {
    httplib::Server server;
    std::thread thread;
    int port = 0;
    bool keepConnectionsOpen = false;

    mutable std::mutex mutex;
    std::condition_variable released;
    bool holding = false;
    bool stopping = false;
    std::string apiKey = "0123456789abcdef0123456789abcdef";
    std::string appSecret = "fedcba9876543210fedcba9876543210";
    std::string sessionSecret;
    std::deque<FakeAnswer> nextAnswers;
    std::map<std::string, FakeAnswer> methodAnswers;
    std::map<std::string, FakeAnswer> pathAnswers;
    std::vector<RecordedRequest> requests;
    std::map<std::string, size_t> countByPath;
    size_t answered = 0;

    RecordedRequest record(const httplib::Request& request) const {
        RecordedRequest recorded;
        recorded.httpMethod = request.method;
        recorded.path = request.path;
        for (const auto& [name, value] : request.headers) {
            // Undoes the renaming done by the pre-routing hook, so that a test sees the header
            // under its usual name. If a header comes twice, the later value replaces the earlier.
            recorded.headers[name == kOriginalContentType ? "content-type" : lowerCase(name)] = value;
        }
        recorded.body = request.body;
        // The lookup by [] adds an empty "content-type" entry when the request had none, as with
        // most GETs; an empty type has no boundary, and so no parts.
        const auto boundary = boundaryOf(recorded.headers["content-type"]);
        if (boundary) recorded.parts = multipartParts(request.body, *boundary);
        for (const auto& part : recorded.parts) {
            // Files stay out of `params` and therefore out of the signature. When a name repeats,
            // its last value wins, while `parts` keeps them all.
            if (!part.filename) recorded.params[part.name] = part.value;
        }
        return recorded;
    }

    // Reads the key and the secrets, so the caller must hold `mutex`. Without "sig" it returns
    // early and `signatureValid` keeps its default, false.
    void check(RecordedRequest& recorded) const {
        const std::string* key = recorded.param("api_key");
        recorded.apiKeyValid = key != nullptr && *key == apiKey;
        const std::string* sig = recorded.param("sig");
        if (sig == nullptr) return;
        std::map<std::string, std::string> signedParams = recorded.params;
        // The signature cannot cover itself; all other parameters, "api_key" and "session_key"
        // included, are signed.
        signedParams.erase("sig");
        const std::string& secret = recorded.param("session_key") ? sessionSecret : appSecret;
        recorded.signatureValid = *sig == signatureOf(signedParams, secret);
    }

    // Needs `mutex` held, as it takes from the queue. A GET never uses up a queued answer, while a
    // queued answer goes to the next call whatever method it names. Answers by path or method are
    // copied and stay for later requests.
    FakeAnswer answerFor(const RecordedRequest& recorded) {
        if (recorded.httpMethod == "GET") {
            auto found = pathAnswers.find(recorded.path);
            return found == pathAnswers.end() ? FakeAnswer::text("not found", 404) : found->second;
        }
        if (!nextAnswers.empty()) {
            FakeAnswer next = std::move(nextAnswers.front());
            nextAnswers.pop_front();
            return next;
        }
        auto found = methodAnswers.find(recorded.method());
        return found == methodAnswers.end() ? FakeAnswer::json({{"response", 1}}) : found->second;
    }

    void handle(const httplib::Request& request, httplib::Response& response) {
        RecordedRequest recorded = record(request);
        FakeAnswer answer;
        {
            std::unique_lock lock(mutex);
            check(recorded);
            // The answer is settled before the wait below, so queued answers follow the order in
            // which requests take the lock, and rescripting while a request is held does not
            // change what it gets.
            answer = answerFor(recorded);
            ++countByPath[recorded.path];
            // Comes after the last use of `recorded`, which is moved from here, and before the
            // wait, so that a test can see a request that is still held.
            requests.push_back(std::move(recorded));
            // Waiting gives up the mutex, so `releaseAnswers`, the counters and other requests get
            // on meanwhile. `stopping` frees the handler when the server is destroyed with answers
            // still held.
            released.wait(lock, [&] { return !holding || stopping; });
        }
        send(answer, response);
        if (!keepConnectionsOpen) response.set_header("Connection", "close");
        std::lock_guard lock(mutex);
        ++answered;
    }

    static void send(const FakeAnswer& answer, httplib::Response& response) {
        response.status = answer.status;
        // Tested first, so a dropped answer ignores its body and piece size, though its status is
        // still set.
        if (answer.drop) {
            // Promise a body and cut the connection before any of it.
            response.set_content_provider(64, "application/json",
                                          [](size_t, size_t, httplib::DataSink&) { return false; });
        } else if (answer.pieceSize > 0) {
            response.set_chunked_content_provider(
                answer.contentType,
                [body = answer.body, size = answer.pieceSize](size_t offset, httplib::DataSink& sink) {
                    // The library calls this again with the count of body bytes sent so far: a
                    // body of 10 with pieces of 4 goes out as 4, 4 and 2, and the call at offset
                    // 10 ends it. The body is captured by copy because `answer` is a local of
                    // `handle` and is gone by the time the provider runs.
                    if (offset >= body.size()) {
                        sink.done();
                        return true;
                    }
                    const size_t length = std::min(size, body.size() - offset);
                    return sink.write(body.data() + offset, length);
                });
        } else {
            response.set_content(answer.body, answer.contentType.c_str());
        }
    }
};

FakeGameServer::FakeGameServer(bool keepConnectionsOpen) : state_(std::make_unique<State>()) {
    state_->keepConnectionsOpen = keepConnectionsOpen;
    // The body must reach us raw: the form is ours to parse, and the HTTP library would parse any
    // multipart body itself (and refuse the client's, which has no closing boundary). So the form's type is
    // put aside under another name before the library reads the body; the request is the library's own
    // mutable object, handed to this hook as const.
    state_->server.set_pre_routing_handler([](const httplib::Request& request, httplib::Response&) {
        auto& headers = const_cast<httplib::Headers&>(request.headers);
        auto type = headers.find("Content-Type");
        if (type != headers.end()) {
            headers.emplace(kOriginalContentType, type->second);
            headers.erase(type);
        }
        // "Unhandled" lets the library go on to the routes below; "Handled" would end the request
        // here.
        return httplib::Server::HandlerResponse::Unhandled;
    });
    // Taking a content reader leaves the reading of the body to this handler. The request is
    // const, so the bytes are gathered in a copy, which `handle` then sees complete. The raw
    // `state` pointer holds because the destructor joins the server thread before `state_` is
    // freed.
    state_->server.Post(".*",
                        [state = state_.get()](const httplib::Request& request, httplib::Response& response,
                                               const httplib::ContentReader& reader) {
                            httplib::Request withBody = request;
                            reader([&](const char* data, size_t length) {
                                withBody.body.append(data, length);
                                return true;
                            });
                            state->handle(withBody, response);
                        });
    state_->server.Get(".*",
                       [state = state_.get()](const httplib::Request& request, httplib::Response& response) {
                           state->handle(request, response);
                       });
    // Headers and body leave in separate writes; without this the second waits for the client's ack.
    state_->server.set_tcp_nodelay(true);
    state_->port = state_->server.bind_to_any_port("127.0.0.1");
    // Thrown before the thread is started: unwinding past a joinable std::thread would end the
    // program.
    if (state_->port <= 0) throw std::runtime_error("the fake game server found no port on 127.0.0.1");
    state_->thread = std::thread([state = state_.get()] { state->server.listen_after_bind(); });
    // A stop before the server runs would be lost, and the server would then run for ever.
    while (!state_->server.is_running()) std::this_thread::yield();
}

FakeGameServer::~FakeGameServer() {
    {
        std::lock_guard lock(state_->mutex);
        // Set under the mutex so that a handler cannot test the condition, miss the notification
        // and then sleep on. The handlers must be woken before the join, which would otherwise
        // wait for one that is still held.
        state_->stopping = true;
    }
    state_->released.notify_all();
    state_->server.stop();
    state_->thread.join();
}

int FakeGameServer::port() const {
    return state_->port;
}
std::string FakeGameServer::baseUrl() const {
    return "http://127.0.0.1:" + std::to_string(state_->port);
}
std::string FakeGameServer::apiUrl() const {
    return baseUrl() + "/api";
}

void FakeGameServer::setApiKey(std::string apiKey) {
    std::lock_guard lock(state_->mutex);
    state_->apiKey = std::move(apiKey);
}
void FakeGameServer::setAppSecret(std::string appSecret) {
    std::lock_guard lock(state_->mutex);
    state_->appSecret = std::move(appSecret);
}
void FakeGameServer::setSessionSecret(std::string sessionSecret) {
    std::lock_guard lock(state_->mutex);
    state_->sessionSecret = std::move(sessionSecret);
}
const std::string& FakeGameServer::apiKey() const {
    return state_->apiKey;
}
const std::string& FakeGameServer::appSecret() const {
    return state_->appSecret;
}

void FakeGameServer::answer(const std::string& method, FakeAnswer answer) {
    std::lock_guard lock(state_->mutex);
    state_->methodAnswers[method] = std::move(answer);
}
void FakeGameServer::answerNext(FakeAnswer answer) {
    std::lock_guard lock(state_->mutex);
    state_->nextAnswers.push_back(std::move(answer));
}
void FakeGameServer::serve(const std::string& path, FakeAnswer answer) {
    std::lock_guard lock(state_->mutex);
    state_->pathAnswers[path] = std::move(answer);
}

void FakeGameServer::holdAnswers() {
    std::lock_guard lock(state_->mutex);
    // Stays in force for later requests too, until `releaseAnswers` clears it.
    state_->holding = true;
}
void FakeGameServer::releaseAnswers() {
    {
        std::lock_guard lock(state_->mutex);
        state_->holding = false;
    }
    state_->released.notify_all();
}
size_t FakeGameServer::answeredCount() const {
    std::lock_guard lock(state_->mutex);
    return state_->answered;
}

std::vector<RecordedRequest> FakeGameServer::requests() const {
    std::lock_guard lock(state_->mutex);
    // A copy made under the lock, so the test can walk through it while more requests come in.
    return state_->requests;
}
size_t FakeGameServer::requestCount() const {
    std::lock_guard lock(state_->mutex);
    return state_->requests.size();
}
size_t FakeGameServer::requestCount(const std::string& path) const {
    std::lock_guard lock(state_->mutex);
    // Counts GET and POST alike, including GETs answered with 404.
    auto found = state_->countByPath.find(path);
    return found == state_->countByPath.end() ? 0 : found->second;
}

std::string FakeGameServer::signatureOf(const std::map<std::string, std::string>& params,
                                        const std::string& secret) {
    std::vector<std::string> names;
    for (const auto& [name, value] : params) names.push_back(name);
    // Sorting is needed because the map orders by byte, with upper case before lower. {"B": "2",
    // "a": "1"} comes out of the map as B, a and is sorted to a, B; with the secret "s" the hashed
    // text is "a=1B=2s", with no separator between pairs. Names that differ only in case keep the
    // map's order.
    std::stable_sort(names.begin(), names.end(), lessIgnoringCase);
    std::string text;
    for (const auto& name : names) text += name + "=" + params.at(name);
    return md5Hex(text + secret);
}

// A port the system handed out and nobody listens on: bound, then closed. The system does not hand it
// out again at once, so a connection to it is refused.
int FakeGameServer::refusedPort() {
    const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 asks the system to choose; getsockname then writes the chosen port back into
    // `address`, in network byte order.
    address.sin_port = 0;
    socklen_t length = sizeof(address);
    ::bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    ::getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(socket);
    return ntohs(address.sin_port);
}
