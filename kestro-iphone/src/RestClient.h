#pragma once
// The client of a server that offers named remote methods: it adds the session and protocol parameters
// to a call, signs them, posts them as a multipart form on its own operation queue, and hands the
// answer back on the main thread. A subclass names the server through the hooks.
//
// Callers call from the main thread; nothing blocks.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "RestResponseDelegate.h"
#include "platform/foundation/JsonFwd.h"
#include "platform/foundation/TargetAction.h"

class OperationQueue;
class RestOperation;
class URLRequest;

class RestClient {
public:
    // Finished: the response code (a number) and the parsed answer (an object). Failed: no argument.
    using FinishedAction = TargetAction<const Json&, const Json&>;
    using FailedAction = TargetAction<>;
    // Makes a blank operation of the kind the client sends its calls with.
    using RestOperationClass = std::function<std::shared_ptr<RestOperation>()>;

    static constexpr std::string_view kBoundary = "---------------------------7d44e178b0434";

    // Signed out once `resetClient` has run, which a subclass's maker calls, since it asks the hooks.
    RestClient();
    virtual ~RestClient();
    RestClient(const RestClient&) = delete;
    RestClient& operator=(const RestClient&) = delete;

    // Signs out: no session key, the application secret, the counter at 0, and every call on the way is
    // cancelled, so that none of them calls anybody back.
    void resetClient();

    // The target form: the operation holds both callbacks' target until it ends.
    void callRemoteMethod(const std::string& method, const Json& params, const FinishedAction& finished,
                          const FailedAction& failed);
    // The delegate form: the operation holds the delegate until it ends.
    void callRemoteMethod(const std::string& method, const Json& params,
                          const std::shared_ptr<RestResponseDelegate>& delegate);
    // The same without holding the delegate: the caller keeps the operation and cancels it before the
    // delegate goes away. (A pointer to a class of the caller's converts both ways: name the form wanted.)
    std::shared_ptr<RestOperation> callRemoteMethod(
        const std::string& method, const Json& params,
        const std::weak_ptr<RestResponseDelegate>& nonRetainedDelegate);
    // A call with a file: the parameters as in every call, then the file's part, which the signature does
    // not cover.
    void callRemoteMethodWithBinaryData(const std::string& method, const Json& params,
                                        const std::string& filename, const std::string& contentType,
                                        std::string_view data, const FinishedAction& finished,
                                        const FailedAction& failed);

    // The request on the wire for one call; raises the counter.
    URLRequest generateRequest(const std::string& method, const Json& params);
    // MD5 over the names in case-blind order, each with "=" and its value, then the secret.
    std::string generateSignature(const Json& params) const;
    // The caller's parameters (none counts as empty) with the protocol's own; raises the counter.
    Json setupParamAndSessionVars(const std::string& method, const Json& params);
    // The signed query string of one of the server's web pages, for after the "?" of its address.
    std::string generateRequestString(const std::string& method, const Json& params);

    // The answer as an object, or null when the bytes are no JSON object (UTF-8 text).
    static Json parseResponse(std::string_view bytes);
    // Yes when the code is the number 1 (1.0 counts too).
    static bool isResponseSuccessful(const Json& responseCode);

    const std::string& secret() const { return secret_; }
    void setSecret(std::string secret) { secret_ = std::move(secret); }
    const std::optional<std::string>& sessionKey() const { return sessionKey_; }
    void setSessionKey(std::optional<std::string> sessionKey) { sessionKey_ = std::move(sessionKey); }
    int64_t callId() const { return callId_; }
    void setCallId(int64_t callId) { callId_ = callId; }
    const std::shared_ptr<OperationQueue>& restOperationQueue() const { return restOperationQueue_; }

protected:
    // The server: the API's full address, the application secret, the API key and the API version. The
    // base knows no server and gives "" for each.
    virtual std::string getApiUrl() const;
    virtual std::string getAppSecret() const;
    virtual std::string getApiKey() const;
    virtual std::string getApiVersion() const;
    // The kind of operation of the target and delegate forms; the base makes `RestOperation`s.
    virtual RestOperationClass getRestOperationClass() const;

private:
    URLRequest postRequest(std::string body) const;
    Json signedParams(const std::string& method, const Json& params);

    std::string secret_;
    std::optional<std::string> sessionKey_;
    int64_t callId_ = 0;
    std::shared_ptr<OperationQueue> restOperationQueue_;
};
