#pragma once
// One HTTP request from start to answer, as a concurrent operation: a URL connection collects the
// answer's bytes on the main thread, and a complete answer goes to `runFinishedSelector`, which each kind
// of operation replaces with what it hands over. A lost connection stops the client and calls nobody;
// a cancelled operation calls nobody either, whatever arrives afterwards.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/Operation.h"
#include "platform/foundation/URLConnection.h"

class RemoteOperation : public Operation, public URLConnectionDelegate {
public:
    bool isConcurrent() const override { return true; }
    bool isExecuting() const override { return executing_; }
    bool isFinished() const override { return finished_; }
    void start() override;
    void cancel() override;

    const std::string& receivedData() const { return receivedData_; }
    const std::optional<URLRequest>& request() const { return request_; }
    const std::shared_ptr<URLConnection>& storedConnection() const { return storedConnection_; }

    void connection(URLConnection& connection, const URLResponse& didReceiveResponse) override;
    void connection(URLConnection& connection, std::string_view didReceiveData) override;
    void connectionDidFinishLoading(URLConnection& connection) override;
    void connection(URLConnection& connection, const URLError& didFailWithError) override;

protected:
    RemoteOperation() = default;
    void setRequest(URLRequest request) { request_ = std::move(request); }
    // What to do with a complete answer; every kind of operation says.
    virtual void runFinishedSelector();

private:
    // Ends the operation without a callback.
    void end();

    std::string receivedData_;
    std::optional<URLRequest> request_;
    std::shared_ptr<URLConnection> storedConnection_;
    bool executing_ = false;
    bool finished_ = false;
};
