/*
 * Checks when OperationQueue starts, holds back and drops its operations. ManualOperation stays
 * running until the test calls finish(), so the tests decide the order of events. Adding does not
 * start anything by itself: starts happen when the main loop runs, which is why the tests call
 * runOnce() before they look. operationCount() covers running and waiting operations alike, and
 * falls as soon as a running one reports that it has finished.
 */
#include "platform/foundation/OperationQueue.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "platform/foundation/RunLoop.h"

namespace {

// An operation that the test finishes by hand, and that notes where and whether it was started.
class ManualOperation : public Operation {
public:
    // Only marks the operation as running and returns; the work counts as going on until finish().
    // The flag is set before the notification, so whoever asks isExecuting() in response sees the
    // new state.
    void start() override {
        started = true;
        startedOnMainThread = RunLoop::main().isLoopThread();
        executing_ = true;
        didChangeExecuting();
    }
    bool isExecuting() const override { return executing_; }
    bool isFinished() const override { return finished_; }
    // True because start() returns while the operation is still executing, so its return must not
    // be taken as the end.
    bool isConcurrent() const override { return true; }

    // Both flags change before either notification goes out, so an observer of the first does not
    // find an operation that is neither executing nor finished.
    void finish() {
        executing_ = false;
        finished_ = true;
        didChangeExecuting();
        didChangeFinished();
    }

    // Stays true after finish(), unlike executing_, so tests can still ask later whether the
    // operation had its turn.
    bool started = false;
    bool startedOnMainThread = false;

private:
    bool executing_ = false;
    bool finished_ = false;
};

class OperationQueueTest : public ::testing::Test {
protected:
    // The main loop is shared by the whole process, so it is reset to keep one test's leftovers
    // out of the next.
    void TearDown() override { RunLoop::main().reset(); }

    // Returns its own shared pointers, so the operations can be inspected after the queue has let
    // them go.
    std::vector<std::shared_ptr<ManualOperation>> add(size_t count) {
        std::vector<std::shared_ptr<ManualOperation>> operations;
        for (size_t i = 0; i < count; ++i) {
            operations.push_back(std::make_shared<ManualOperation>());
            queue->addOperation(operations.back());
        }
        return operations;
    }

    std::shared_ptr<OperationQueue> queue = OperationQueue::create();
};

TEST_F(OperationQueueTest, StartsOperationsOnTheMainLoopAndLetsThemGoWhenTheyFinish) {
    auto operations = add(2);
    EXPECT_FALSE(operations[0]->started);  // not inside `addOperation`
    RunLoop::main().runOnce();
    for (const auto& operation : operations) {
        EXPECT_TRUE(operation->started);
        EXPECT_TRUE(operation->startedOnMainThread);
    }
    EXPECT_EQ(queue->operationCount(), 2u);
    operations[0]->finish();
    EXPECT_EQ(queue->operationCount(), 1u);
    operations[1]->finish();
    EXPECT_EQ(queue->operationCount(), 0u);
}

TEST_F(OperationQueueTest, StartsTheWaitingOnesAsRunningOnesFinish) {
    // Taken from the queue, so the test holds for whatever limit is set. With a limit of 4,
    // operations 0 to 3 start while 4 and 5 wait.
    const size_t width = queue->maxConcurrentOperationCount();
    auto operations = add(width + 2);
    RunLoop::main().runOnce();
    EXPECT_TRUE(operations[width - 1]->started);
    EXPECT_FALSE(operations[width]->started);
    operations[0]->finish();
    operations[1]->finish();
    // Finishing two operations frees their places; another turn of the loop then lets the waiting
    // ones start.
    RunLoop::main().runOnce();
    EXPECT_TRUE(operations[width]->started);
    EXPECT_TRUE(operations[width + 1]->started);
    EXPECT_EQ(queue->operationCount(), width);
}

TEST_F(OperationQueueTest, AnOperationCancelledBeforeItsTurnIsNeverStarted) {
    auto operations = add(3);
    // The loop has not run yet, so the operation is cancelled while still waiting. It must leave
    // the queue without a start, and the count of 2 below covers only its neighbours.
    operations[1]->cancel();
    RunLoop::main().runOnce();
    EXPECT_TRUE(operations[0]->started);
    EXPECT_FALSE(operations[1]->started);
    EXPECT_TRUE(operations[2]->started);
    EXPECT_EQ(queue->operationCount(), 2u);
}

TEST_F(OperationQueueTest, CancelAllCancelsRunningAndWaitingAndStartsNoneOfTheWaiting) {
    const size_t width = queue->maxConcurrentOperationCount();
    auto operations = add(width + 1);
    RunLoop::main().runOnce();
    queue->cancelAllOperations();
    // Cancelling sets the mark on running and waiting operations alike but finishes none of the
    // running ones, hence the loop below that ends them by hand.
    for (const auto& operation : operations) EXPECT_TRUE(operation->isCancelled());
    // A running operation ends in its own time; the waiting one leaves without starting.
    for (size_t i = 0; i < width; ++i) operations[i]->finish();
    RunLoop::main().runOnce();
    EXPECT_FALSE(operations[width]->started);
    EXPECT_EQ(queue->operationCount(), 0u);
}

TEST_F(OperationQueueTest, OperationsAddedFromOtherThreadsStartOnTheMainLoop) {
    std::vector<std::shared_ptr<ManualOperation>> operations(4);
    std::vector<std::thread> threads;
    for (auto& operation : operations) {
        operation = std::make_shared<ManualOperation>();
        // Each thread holds its own copy of the pointer and adds its operation without touching
        // the main loop.
        threads.emplace_back([&, operation] { queue->addOperation(operation); });
    }
    // Joining first makes sure that all four have been added before the loop runs once. That
    // single pass is expected to start all of them, so the queue's limit must be at least four.
    for (auto& thread : threads) thread.join();
    RunLoop::main().runOnce();
    // The flag is false until start() runs, so this also proves that each operation was started.
    for (const auto& operation : operations) EXPECT_TRUE(operation->startedOnMainThread);
    EXPECT_EQ(queue->operationCount(), 4u);
}

}  // namespace
