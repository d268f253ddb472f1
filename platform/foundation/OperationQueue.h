#pragma once
// A queue of operations, started on the main run loop, a few at a time. An operation stays on the queue
// from `addOperation` until it reports that it has finished, or, when it is cancelled before its turn,
// until its turn comes: then the queue lets it go without starting it, so it never begins its work.
//
// Operations may be added from any thread; they are started, and their flags observed, on the main run
// loop, and `cancelAllOperations` belongs there too, since operations change their flags as they cancel.
// No lock is held while an operation is started or cancelled.
#include <deque>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/foundation/Operation.h"

class OperationQueue : public std::enable_shared_from_this<OperationQueue> {
public:
    // How many operations run at once unless a queue is told otherwise: enough to keep a few pictures and
    // calls in flight without flooding one server.
    static constexpr size_t kDefaultMaxConcurrentOperationCount = 6;

    static std::shared_ptr<OperationQueue> create();
    ~OperationQueue();
    OperationQueue(const OperationQueue&) = delete;
    OperationQueue& operator=(const OperationQueue&) = delete;

    void addOperation(std::shared_ptr<Operation> operation);
    void cancelAllOperations();
    // Waiting and running operations together.
    size_t operationCount() const;
    size_t maxConcurrentOperationCount() const { return kDefaultMaxConcurrentOperationCount; }

private:
    class FinishObserver;
    OperationQueue() = default;

    void scheduleStarts();
    void startReadyOperations();
    std::shared_ptr<Operation> takeNextToStart();
    void operationDidFinish(const Operation& operation);

    mutable std::mutex mutex_;
    std::deque<std::shared_ptr<Operation>> waiting_;
    std::vector<std::shared_ptr<Operation>> running_;
    std::shared_ptr<FinishObserver> observer_;
};
