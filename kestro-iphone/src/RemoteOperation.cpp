#include "RemoteOperation.h"

#include "Utility.h"
#include "platform/foundation/NamedException.h"

void RemoteOperation::start() {
    // An operation cancelled before it began sends nothing: the answer would only be dropped, and the
    // server would still have acted on the call.
    if (isCancelled() || !request_) {
        end();
        return;
    }
    storedConnection_ = URLConnection::connectionWithRequest(
        *request_, std::static_pointer_cast<RemoteOperation>(shared_from_this()));
    executing_ = true;
    didChangeExecuting();
}

void RemoteOperation::cancel() {
    if (storedConnection_) storedConnection_->cancel();
    Operation::cancel();
    if (executing_) end();
}

void RemoteOperation::end() {
    if (finished_) return;
    const bool wasExecuting = executing_;
    executing_ = false;
    finished_ = true;
    if (wasExecuting) didChangeExecuting();
    didChangeFinished();
}

void RemoteOperation::connection(URLConnection&, const URLResponse&) {
    if (isCancelled()) return;
    // A new response (after a redirect, say) starts the body afresh.
    receivedData_.clear();
}

void RemoteOperation::connection(URLConnection&, std::string_view didReceiveData) {
    if (isCancelled()) return;
    receivedData_ += didReceiveData;
}

void RemoteOperation::connectionDidFinishLoading(URLConnection&) {
    if (isCancelled()) return;
    executing_ = false;
    finished_ = true;
    didChangeExecuting();
    // The callback runs before the queue learns that the operation is over.
    if (!isCancelled()) runFinishedSelector();
    didChangeFinished();
}

void RemoteOperation::connection(URLConnection&, const URLError&) {
    if (isCancelled()) return;
    Utility::internetConnectionFailed();
    end();
}

void RemoteOperation::runFinishedSelector() {
    throw NamedException::methodNotDefined();
}
