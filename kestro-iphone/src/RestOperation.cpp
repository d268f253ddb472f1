/*
 * Turns the data a remote operation received into one call on a finished or a failed callback.
 * Every init form stores the request and such a pair; the delegate forms point the pair back at
 * this operation, whose two overrides pass the result to the delegate. The pair must be set before
 * `runFinishedSelector` runs, since that picks between them.
 */
#include "RestOperation.h"

#include "RestClient.h"
#include "platform/foundation/Conversions.h"
#include "platform/foundation/Json.h"

void RestOperation::initWithRequest(URLRequest request, const FinishedAction& finished,
                                    const FailedAction& failed) {
    setRequest(std::move(request));
    finishedSelector_ = finished.held();
    failedSelector_ = failed.held();
}

void RestOperation::initWithMethod(std::string method, URLRequest request,
                                   std::shared_ptr<RestResponseDelegate> delegate) {
    becomeOwnTarget(std::move(method), std::move(request));
    // Copied before the move below: callbacks go through this weak pointer, while the held one
    // keeps the delegate alive.
    delegate_ = delegate;
    heldDelegate_ = std::move(delegate);
}

void RestOperation::initWithMethod(std::string method, URLRequest request,
                                   std::weak_ptr<RestResponseDelegate> nonRetainedDelegate) {
    becomeOwnTarget(std::move(method), std::move(request));
    delegate_ = std::move(nonRetainedDelegate);
}

// Not held: an operation that held itself would never go away.
void RestOperation::becomeOwnTarget(std::string method, URLRequest request) {
    setRequest(std::move(request));
    method_ = std::move(method);
    // Needs a `shared_ptr` that already owns the operation; without one `shared_from_this` throws.
    auto self = std::static_pointer_cast<RestOperation>(shared_from_this());
    finishedSelector_ = FinishedAction::make(self, &RestOperation::finishedSelectorOverride);
    failedSelector_ = FailedAction::make(self, &RestOperation::failedSelectorOverride);
}

bool RestOperation::preProcessResponse(const Json&, const Json&) {
    return true;
}

void RestOperation::finishedSelectorOverride(const Json& responseCode, const Json& parsedResponse) {
    if (auto delegate = delegate_.lock())
        delegate->remoteMethodDidLoad(method_, intValue(responseCode), parsedResponse);
}

void RestOperation::failedSelectorOverride() {
    if (auto delegate = delegate_.lock()) delegate->remoteMethodDidFail(method_);
}

void RestOperation::runFinishedSelector() {
    const Json parsed = RestClient::parseResponse(receivedData());
    // `parsed.end()` stands for both a non-object and a missing key, so one test guards the
    // dereference. {"response": 200} goes on; {"response": "200"} fails, being text.
    const auto code = parsed.is_object() ? parsed.find("response") : parsed.end();
    if (code == parsed.end() || !code->is_number()) {
        failedSelector_();
        return;
    }
    const Json responseCode = *code;
    if (preProcessResponse(responseCode, parsed)) finishedSelector_(responseCode, parsed);
}
