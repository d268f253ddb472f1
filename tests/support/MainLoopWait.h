#pragma once
// Waiting for what worker threads hand to the main run loop: posted tasks run as they arrive until the
// condition holds. Real time only bounds the wait (a failing test ends instead of hanging); the loop's
// clock does not move.
#include <functional>

#include "platform/foundation/RunLoop.h"

inline constexpr double kMainLoopWaitSeconds = 10;

inline bool waitOnMainLoop(const std::function<bool()>& done, double seconds = kMainLoopWaitSeconds) {
    return RunLoop::main().runUntil(done, seconds);
}
