/*
 * Drives a private RunLoop, bound to the test's thread and set to a manual clock that the tests
 * move with advance, so that seconds of loop time need no waiting. The callbacks write into local
 * variables, and from these the tests read what ran, in which order and at what loop time.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/foundation/RunLoop.h"

namespace {

class RunLoopTest : public ::testing::Test {
protected:
    void SetUp() override {
        loop.bindToCurrentThread();
        loop.useManualClock(1000.0);
    }
    RunLoop loop;
};

TEST_F(RunLoopTest, FiresEverythingDueInTimeOrderWithTheClockAtEachDueTime) {
    std::vector<std::pair<std::string, double>> fired;
    auto target = std::make_shared<int>(0);
    loop.performAfterDelay(target, "late", 2.0, [&] { fired.emplace_back("late", loop.now()); });
    loop.performAfterDelay(target, "early", 0.5, [&] { fired.emplace_back("early", loop.now()); });
    auto timer = loop.scheduleTimer(1.0, true, [&](Timer&) { fired.emplace_back("tick", loop.now()); });

    loop.advance(2.5);

    // Each callback sees its own due time, although the clock ends at 1002.5. At 1002 two are due
    // at once, and the message, scheduled before the timer, comes first.
    const std::vector<std::pair<std::string, double>> expected = {
        {"early", 1000.5}, {"tick", 1001.0}, {"late", 1002.0}, {"tick", 1002.0}};
    EXPECT_EQ(fired, expected);
    EXPECT_DOUBLE_EQ(loop.now(), 1002.5);
    timer->invalidate();
    loop.advance(5);
    EXPECT_EQ(fired.size(), 4u);
}

TEST_F(RunLoopTest, CancelsDelayedMessagesByTargetAndByName) {
    auto a = std::make_shared<int>(1);
    auto b = std::make_shared<int>(2);
    std::vector<std::string> fired;
    loop.performAfterDelay(a, "blink", 1, [&] { fired.push_back("a.blink"); });
    loop.performAfterDelay(a, "hide", 1, [&] { fired.push_back("a.hide"); });
    loop.performAfterDelay(b, "blink", 1, [&] { fired.push_back("b.blink"); });
    loop.cancelPerforms(a.get(), "blink");
    loop.advance(1);
    // Cancelling by name needs the target to match as well, so b's "blink" still runs.
    EXPECT_EQ(fired, (std::vector<std::string>{"a.hide", "b.blink"}));

    loop.performAfterDelay(a, "blink", 1, [&] { fired.push_back("again"); });
    loop.performAfterDelay(a, "hide", 1, [&] { fired.push_back("again"); });
    // Without a name every message waiting for this target is dropped, so the count below stays at
    // two.
    loop.cancelPerforms(a.get());
    loop.advance(1);
    EXPECT_EQ(fired.size(), 2u);
}

TEST_F(RunLoopTest, HoldsTheTargetOfADelayedMessageUntilItRuns) {
    auto target = std::make_shared<int>(7);
    std::weak_ptr<int> weak = target;
    loop.performAfterDelay(target, "x", 1, [] {});
    // From here on the loop holds the only strong reference to the target.
    target.reset();
    EXPECT_FALSE(weak.expired());
    loop.advance(1);
    EXPECT_TRUE(weak.expired());
}

TEST_F(RunLoopTest, ZeroDelayRunsOnTheNextPassNotDuringTheCurrentOne) {
    auto target = std::make_shared<int>(0);
    int runs = 0;
    loop.performAfterDelay(target, "outer", 0, [&] {
        ++runs;
        // A message scheduled during a pass waits for the next one; otherwise one that kept
        // scheduling itself with no delay would never let the pass end.
        loop.performAfterDelay(target, "inner", 0, [&] { ++runs; });
    });
    loop.runOnce();
    EXPECT_EQ(runs, 1);
    loop.runOnce();
    EXPECT_EQ(runs, 2);
}

TEST_F(RunLoopTest, ATimerInvalidatedWhileFiringStops) {
    int ticks = 0;
    loop.scheduleTimer(1, true, [&](Timer& timer) {
        // Ten seconds would give ten ticks. Invalidating from within the third must also take the
        // timer out of the schedule, which the count of zero confirms.
        if (++ticks == 3) timer.invalidate();
    });
    loop.advance(10);
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(loop.scheduledCount(), 0u);
}

TEST_F(RunLoopTest, TasksPostedFromOtherThreadsRunOnTheLoopThreadInOrder) {
    std::vector<int> order;
    std::atomic<bool> wrongThread{false};
    const auto loopThread = std::this_thread::get_id();
    std::thread worker([&] {
        for (int i = 0; i < 100; ++i) {
            loop.post([&, i] {
                if (std::this_thread::get_id() != loopThread) wrongThread = true;
                order.push_back(i);
            });
        }
    });
    // All hundred tasks are queued before the loop runs them. They run on this thread alone, so
    // the vector needs no lock.
    worker.join();
    ASSERT_TRUE(loop.runUntil([&] { return order.size() == 100; }, 5.0));
    EXPECT_FALSE(wrongThread);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(order[i], i);
}

}  // namespace
