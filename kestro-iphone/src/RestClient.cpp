/*
 * Turns a method name and parameters into a signed multipart POST and queues it. Each call passes
 * through setupParamAndSessionVars, generateSignature, multipartBody and postRequest, and an
 * operation from getRestOperationClass then carries the request. generateRequestString shares the
 * first two steps but returns a query string and sends nothing. The session key, secret and
 * counter are state shared by all calls; the secret stays empty until resetClient or setSecret
 * runs, so that has to happen before anything is signed. parseResponse and isResponseSuccessful
 * read answers and need no client.
 */
#include "RestClient.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "RestOperation.h"
#include "Utility.h"
#include "platform/foundation/Conversions.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/OperationQueue.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/URLRequest.h"

namespace {

std::string boundaryLine() {
    // The leading line break ends the value before it. The two dashes are the multipart
    // delimiter's own and come on top of those in kBoundary; the header in postRequest names the
    // boundary without them.
    return "\r\n--" + std::string(RestClient::kBoundary) + "\r\n";
}

// A value as it goes on the wire: texts as they are, everything else in its text form.
void appendValue(std::string& text, const Json& value) {
    if (value.is_string()) {
        text += value.get_ref<const std::string&>();
    } else {
        text += textForm(value);
    }
}

// Every parameter as a part of its own, each closed by a boundary line; the server reads the form
// without a closing boundary.
std::string multipartBody(const Json& params) {
    // The body opens with a boundary and each part ends with one, so a caller can append a further
    // part directly, as the file call does.
    const std::string boundary = boundaryLine();
    std::string body = boundary;
    for (const auto& [name, value] : params.items()) {
        body += "Content-Disposition: form-data; name=\"";
        body += name;
        body += "\"\r\n\r\n";
        appendValue(body, value);
        body += boundary;
    }
    return body;
}

using Parameter = std::pair<std::string_view, const Json*>;

// The result points into the given object, which must outlive it and stay unchanged. Names that
// differ only in case keep the object's own order. For example, "Method", "call_id" and "api_key"
// come out as "api_key", "call_id", "Method", where a plain byte sort would put "Method" first.
// Anything but an object gives an empty list.
std::vector<Parameter> inCaseBlindOrder(const Json& params) {
    std::vector<Parameter> ordered;
    if (!params.is_object()) return ordered;
    ordered.reserve(params.size());
    for (const auto& [name, value] : params.items()) ordered.emplace_back(name, &value);
    std::stable_sort(ordered.begin(), ordered.end(), [](const Parameter& a, const Parameter& b) {
        return compareCaseInsensitive(a.first, b.first) < 0;
    });
    return ordered;
}

// Answers nest a few levels at most. One nested thousands deep is no answer of the server's: reading it
// would exhaust the stack, so it is refused before it is read.
constexpr int kDeepestAnswer = 256;

// Counts open brackets without recursion, so the check itself cannot exhaust the stack. Brackets
// inside quoted text do not count. With a limit of 256 the 257th level is refused.
bool nestsDeeperThan(std::string_view bytes, int limit) {
    int depth = 0;
    bool inText = false;
    for (size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (inText) {
            if (c == '\\') {
                // Skips the escaped character, so that \" does not end the text.
                ++i;
            } else if (c == '"') {
                inText = false;
            }
        } else if (c == '"') {
            inText = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limit) return true;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}

}  // namespace

RestClient::RestClient() : restOperationQueue_(OperationQueue::create()) {}

RestClient::~RestClient() = default;

void RestClient::resetClient() {
    // A virtual call: made from the constructor it would reach this class's hook and not the
    // subclass's.
    sessionKey_.reset();
    secret_ = getAppSecret();
    callId_ = 0;
    restOperationQueue_->cancelAllOperations();
}

std::string RestClient::getApiUrl() const {
    return "";
}
std::string RestClient::getAppSecret() const {
    return "";
}
std::string RestClient::getApiKey() const {
    return "";
}
std::string RestClient::getApiVersion() const {
    return "";
}

RestClient::RestOperationClass RestClient::getRestOperationClass() const {
    return [] { return std::make_shared<RestOperation>(); };
}

void RestClient::callRemoteMethod(const std::string& method, const Json& params,
                                  const FinishedAction& finished, const FailedAction& failed) {
    auto operation = getRestOperationClass()();
    // The request is built now, not when the queue starts it, so it carries the session key and
    // time of this moment.
    operation->initWithRequest(generateRequest(method, params), finished, failed);
    restOperationQueue_->addOperation(std::move(operation));
}

void RestClient::callRemoteMethod(const std::string& method, const Json& params,
                                  const std::shared_ptr<RestResponseDelegate>& delegate) {
    auto operation = getRestOperationClass()();
    operation->initWithMethod(method, generateRequest(method, params), delegate);
    restOperationQueue_->addOperation(std::move(operation));
}

std::shared_ptr<RestOperation> RestClient::callRemoteMethod(
    const std::string& method, const Json& params,
    const std::weak_ptr<RestResponseDelegate>& nonRetainedDelegate) {
    auto operation = getRestOperationClass()();
    operation->initWithMethod(method, generateRequest(method, params), nonRetainedDelegate);
    // Copied, not moved, because the caller gets the same operation back to cancel it.
    restOperationQueue_->addOperation(operation);
    return operation;
}

void RestClient::callRemoteMethodWithBinaryData(const std::string& method, const Json& params,
                                                const std::string& filename, const std::string& contentType,
                                                std::string_view data, const FinishedAction& finished,
                                                const FailedAction& failed) {
    // Signing comes first, so the file part added below stays out of the signature. The data is
    // appended by length, so zero bytes in it survive.
    std::string body = multipartBody(signedParams(method, params));
    body += "Content-Disposition: form-data; name=\"userfile\"; filename=\"" + filename + "\"\r\n";
    body += "Content-Type: " + contentType + "\r\n\r\n";
    body += data;
    body += boundaryLine();
    auto operation = getRestOperationClass()();
    operation->initWithRequest(postRequest(std::move(body)), finished, failed);
    restOperationQueue_->addOperation(std::move(operation));
}

URLRequest RestClient::generateRequest(const std::string& method, const Json& params) {
    return postRequest(multipartBody(signedParams(method, params)));
}

Json RestClient::signedParams(const std::string& method, const Json& params) {
    Json all = setupParamAndSessionVars(method, params);
    // The right side is evaluated before the left, so the signature is computed before this line
    // adds "sig". Creating the entry in an earlier statement would change the signed text.
    all["sig"] = generateSignature(all);
    return all;
}

URLRequest RestClient::postRequest(std::string body) const {
    const std::string address = getApiUrl();
    auto url = URL::URLWithString(address);
    // This is thrown before the operation is queued, so the caller gets the exception and neither
    // callback runs. The counter has already been raised.
    if (!url) throw std::invalid_argument("The API address \"" + address + "\" is no absolute URL");
    URLRequest request(std::move(*url));
    request.setHTTPMethod("POST");
    request.setValue("multipart/form-data; boundary=" + std::string(kBoundary), "Content-Type");
    request.setHTTPBody(std::move(body));
    return request;
}

// Pairs follow each other with no separator: b=2 and A=1 with the secret "s" are hashed as
// "A=1b=2s". Values are written by appendValue, as in the multipart body, so the signed text
// matches what is sent.
std::string RestClient::generateSignature(const Json& params) const {
    std::string text;
    for (const auto& [name, value] : inCaseBlindOrder(params)) {
        text += name;
        text += '=';
        appendValue(text, *value);
    }
    text += secret_;
    return Utility::md5(text);
}

Json RestClient::setupParamAndSessionVars(const std::string& method, const Json& params) {
    // Works on a copy, so the caller's object stays as it was. The protocol's values are assigned
    // afterwards and replace the caller's entries of the same name; "session_key" is set only
    // while signed in.
    Json all = params.is_object() ? params : Json::object();
    // The counter is not sent; the "call_id" below comes from the clock, so calls within one
    // second can share it.
    ++callId_;
    all["method"] = method;
    if (sessionKey_) all["session_key"] = *sessionKey_;
    all["api_key"] = getApiKey();
    // The server takes the call's time, to the second, as its call id.
    all["call_id"] = formatRounded(RunLoop::main().now());
    all["version"] = getApiVersion();
    return all;
}

std::string RestClient::generateRequestString(const std::string& method, const Json& params) {
    // Built once and used for both the signature and the pairs; a second setup could give another
    // time and break the match.
    const Json all = setupParamAndSessionVars(method, params);
    std::string query = "sig=" + generateSignature(all);
    for (const auto& [name, value] : all.items()) query += "&" + name + "=" + textForm(value);
    return query;
}

Json RestClient::parseResponse(std::string_view bytes) {
    // Has to come before the parse, which is what deep nesting would endanger.
    if (nestsDeeperThan(bytes, kDeepestAnswer)) return Json();
    Json parsed = Json::parse(bytes, nullptr, /*allow_exceptions=*/false);
    // With exceptions off, malformed bytes give a discarded value, which is no object either, so
    // this one test also covers broken input, arrays and bare numbers.
    if (!parsed.is_object()) return Json();
    return parsed;
}

bool RestClient::isResponseSuccessful(const Json& responseCode) {
    return Utility::isNumber(responseCode, 1);
}
