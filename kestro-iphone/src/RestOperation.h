#pragma once
// A remote operation for a server call: the answer is parsed, and its response code and the parsed
// answer go to a target's two callbacks, or to a `RestResponseDelegate`. An answer that is no JSON object
// with a numeric "response" is a failed call.
#include <memory>
#include <string>

#include "RemoteOperation.h"
#include "RestResponseDelegate.h"
#include "platform/foundation/JsonFwd.h"
#include "platform/foundation/TargetAction.h"

class RestOperation : public RemoteOperation {
public:
    using FinishedAction = TargetAction<const Json&, const Json&>;
    using FailedAction = TargetAction<>;

    RestOperation() = default;

    // The target form: the target of the two callbacks is held until the operation goes away.
    void initWithRequest(URLRequest request, const FinishedAction& finished, const FailedAction& failed);
    // The delegate forms: the operation is its own target and passes the answer on, with the method's name.
    void initWithMethod(std::string method, URLRequest request,
                        std::shared_ptr<RestResponseDelegate> delegate);
    void initWithMethod(std::string method, URLRequest request,
                        std::weak_ptr<RestResponseDelegate> nonRetainedDelegate);

    // Whether the answer goes on to the finished callback; no drops it without any callback.
    virtual bool preProcessResponse(const Json& responseCode, const Json& parsedResponse);

    void finishedSelectorOverride(const Json& responseCode, const Json& parsedResponse);
    void failedSelectorOverride();

    const std::string& method() const { return method_; }
    bool isDelegateRetained() const { return heldDelegate_ != nullptr; }
    std::shared_ptr<RestResponseDelegate> delegate() const { return delegate_.lock(); }

protected:
    void runFinishedSelector() override;

private:
    void becomeOwnTarget(std::string method, URLRequest request);

    FinishedAction finishedSelector_;
    FailedAction failedSelector_;
    std::string method_;
    std::weak_ptr<RestResponseDelegate> delegate_;
    std::shared_ptr<RestResponseDelegate> heldDelegate_;
};
