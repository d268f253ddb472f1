/*
 * Starts operations in the order they were added, up to a limit, and frees a place when one
 * finishes. Adding, cancelling and finishing post a pass to the main run loop, where
 * `startReadyOperations` moves operations from `waiting_` to `running_` and starts them until the
 * limit is reached or nothing waits. A finish arrives through the observer or the check after
 * `start`, and `operationDidFinish` acts on the first report only. The mutex guards both lists and
 * is released before an operation is started, cancelled or unregistered.
 */
#include "platform/foundation/OperationQueue.h"

#include <algorithm>

#include "platform/foundation/RunLoop.h"

// Passes an operation's finish on to the queue. The queue owns this observer, so the reference
// back is weak; a strong one would keep both alive for good.
class OperationQueue::FinishObserver : public KeyValueObserver {
public:
    explicit FinishObserver(std::weak_ptr<OperationQueue> queue) : queue_(std::move(queue)) {}

    void observeValueForKeyPath(const std::string&, const KeyValueObservable& object, const ObservedValue&,
                                const ObservedValue&) override {
        const auto& operation = static_cast<const Operation&>(object);
        if (!operation.isFinished()) return;
        if (auto queue = queue_.lock()) queue->operationDidFinish(operation);
    }

private:
    std::weak_ptr<OperationQueue> queue_;
};

std::shared_ptr<OperationQueue> OperationQueue::create() {
    std::shared_ptr<OperationQueue> queue(new OperationQueue());
    // Made only now, because the observer needs a weak reference to a queue that a shared pointer
    // already owns.
    queue->observer_ = std::make_shared<FinishObserver>(queue);
    return queue;
}

OperationQueue::~OperationQueue() = default;

void OperationQueue::addOperation(std::shared_ptr<Operation> operation) {
    if (!operation) return;
    {
        std::lock_guard lock(mutex_);
        waiting_.push_back(std::move(operation));
    }
    scheduleStarts();
}

void OperationQueue::cancelAllOperations() {
    std::vector<std::shared_ptr<Operation>> all;
    {
        std::lock_guard lock(mutex_);
        all.assign(running_.begin(), running_.end());
        all.insert(all.end(), waiting_.begin(), waiting_.end());
    }
    // Works on a copy without the lock, since `cancel` may report a finish at once and
    // `operationDidFinish` takes the same mutex.
    for (const auto& operation : all) operation->cancel();
    // The cancelled waiting ones leave the queue on its next pass.
    scheduleStarts();
}

size_t OperationQueue::operationCount() const {
    std::lock_guard lock(mutex_);
    return waiting_.size() + running_.size();
}

void OperationQueue::scheduleStarts() {
    RunLoop::main().post([weak = weak_from_this()] {
        if (auto queue = weak.lock()) queue->startReadyOperations();
    });
}

void OperationQueue::startReadyOperations() {
    while (auto operation = takeNextToStart()) {
        // Registered before `start`, so that a finish reported from inside it is not missed.
        operation->addObserver(observer_, Operation::kIsFinishedKey);
        operation->start();
        // An operation that finished inside `start` has already told the observer, or never will.
        if (operation->isFinished()) operationDidFinish(*operation);
    }
}

// The next operation to start, or none when the queue is full or empty. Operations cancelled before their
// turn are let go here without being started.
std::shared_ptr<Operation> OperationQueue::takeNextToStart() {
    std::vector<std::shared_ptr<Operation>> skipped;  // released after the lock
    std::lock_guard lock(mutex_);
    while (!waiting_.empty() && running_.size() < maxConcurrentOperationCount()) {
        auto operation = std::move(waiting_.front());
        waiting_.pop_front();
        if (operation->isCancelled()) {
            skipped.push_back(std::move(operation));
            continue;
        }
        // Counts against the limit from here, before `start` has run.
        running_.push_back(operation);
        return operation;
    }
    return nullptr;
}

void OperationQueue::operationDidFinish(const Operation& operation) {
    std::shared_ptr<Operation> finished;  // released after the lock
    {
        std::lock_guard lock(mutex_);
        auto found = std::find_if(running_.begin(), running_.end(),
                                  [&](const auto& running) { return running.get() == &operation; });
        // The second of two reports for one operation ends here and frees no further place.
        if (found == running_.end()) return;
        finished = std::move(*found);
        running_.erase(found);
    }
    finished->removeObserver(observer_.get());
    scheduleStarts();
}
