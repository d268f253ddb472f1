#pragma once
// A unit of work for an operation queue. Concurrent operations run their work asynchronously: `start`
// only sets it going, and the operation itself says when it is executing and when it has finished. The
// queue learns of it by observing "isExecuting" and "isFinished", so a subclass announces every change of
// either flag through `didChangeExecuting` and `didChangeFinished`.
#include <atomic>
#include <memory>

#include "platform/foundation/KeyValueObserving.h"

class Operation : public KeyValueObservable, public std::enable_shared_from_this<Operation> {
public:
    static constexpr const char* kIsExecutingKey = "isExecuting";
    static constexpr const char* kIsFinishedKey = "isFinished";

    ~Operation() override = default;

    virtual void start() = 0;
    // Marks the operation cancelled; a subclass stops its work too. A queue never starts an operation that
    // is cancelled before its turn comes.
    virtual void cancel() { cancelled_ = true; }
    bool isCancelled() const { return cancelled_; }
    virtual bool isExecuting() const = 0;
    virtual bool isFinished() const = 0;
    virtual bool isConcurrent() const { return false; }

protected:
    Operation() = default;

    // Tell the observers (the queue) that the flag has just changed to its current value.
    void didChangeExecuting();
    void didChangeFinished();

private:
    std::atomic<bool> cancelled_ = false;
};
