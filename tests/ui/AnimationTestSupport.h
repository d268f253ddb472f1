/*
 * Drives animation tests from a clock that moves when a test says so, and records what an
 * animation's delegate hears and when. The fixture puts the main run loop on the test's thread and
 * starts its time at 1000 seconds.
 */
#pragma once
// The clock and the delegate the animation suites share.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/animation/CAAnimation.h"
#include "platform/foundation/RunLoop.h"

class ManualClockTest : public ::testing::Test {
protected:
    void SetUp() override {
        RunLoop::main().bindToCurrentThread();
        RunLoop::main().useManualClock(1000.0);
    }
    // The run loop is shared by the whole process, so a fixture that overrides TearDown has to
    // call this one too.
    void TearDown() override { RunLoop::main().reset(); }
    static void advance(double seconds) { RunLoop::main().advance(seconds); }
};

// Records every call with the object it was given and the clock's time.
class RecordingDelegate : public CAAnimationDelegate {
public:
    struct Stop {
        std::shared_ptr<CAAnimation> animation;
        bool finished;
        double time;
    };
    void animationDidStart(const std::shared_ptr<CAAnimation>& animation) override {
        started.push_back(animation);
    }
    void animationDidStop(const std::shared_ptr<CAAnimation>& animation, bool finished) override {
        // Recorded before onStop runs, so a hook already finds this stop in the list.
        stops.push_back({animation, finished, RunLoop::main().now()});
        if (onStop) onStop(animation, finished);
    }
    std::vector<std::shared_ptr<CAAnimation>> started;
    std::vector<Stop> stops;
    std::function<void(const std::shared_ptr<CAAnimation>&, bool)> onStop;
};
