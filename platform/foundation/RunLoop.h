#pragma once
// The main run loop: the one place where main-thread work runs. Other threads reach it only by posting
// tasks. It owns the clock, so tests own time: with the manual clock nothing fires until the test
// advances it, and then everything due fires in time order.
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/foundation/TargetAction.h"

class RunLoop;

// A scheduled timer, repeating or one-shot. It stays scheduled until it is invalidated (or, when it does
// not repeat, until it has fired).
class Timer {
public:
    void invalidate();
    bool isValid() const;
    double interval() const { return interval_; }
    bool repeats() const { return repeats_; }

private:
    friend class RunLoop;
    Timer(double interval, bool repeats, std::function<void(Timer&)> fire);

    double interval_;
    bool repeats_;
    std::function<void(Timer&)> fire_;
    RunLoop* loop_ = nullptr;
    uint64_t entry_ = 0;
    bool valid_ = true;
};

class RunLoop {
public:
    static constexpr double kNever = std::numeric_limits<double>::infinity();

    // The main run loop. Its thread is the thread that first asks for it (or that called `bindToCurrentThread`).
    static RunLoop& main();

    RunLoop();
    ~RunLoop();
    RunLoop(const RunLoop&) = delete;
    RunLoop& operator=(const RunLoop&) = delete;

    // Any thread: the task runs on the loop's thread, in posting order, on the loop's next pass.
    void post(std::function<void()> task);

    // Loop thread only. A timer whose first firing is `interval` seconds from now.
    std::shared_ptr<Timer> scheduleTimer(double interval, bool repeats, std::function<void(Timer&)> fire);

    // A delayed message: `call` runs `delay` seconds from now (0 means the next pass). The target is held
    // until the message has run or been cancelled; `name` lets a single kind of message be cancelled.
    template <class T>
    void performAfterDelay(const std::shared_ptr<T>& target, std::string name, double delay, std::function<void()> call) {
        schedulePerform(identityOf(target.get()), target, std::move(name), delay, std::move(call));
    }
    // Withdraw every delayed message of a target, or only those of one name.
    template <class T>
    void cancelPerforms(const T* target) { cancelPerformsOf(identityOf(target), nullptr); }
    template <class T>
    void cancelPerforms(const T* target, std::string_view name) { cancelPerformsOf(identityOf(target), &name); }

    // The loop's clock, in seconds since the Unix epoch.
    double now() const;
    bool isLoopThread() const;
    void bindToCurrentThread();

    // The program's loop: runs until `stop`, sleeping until the next task or timer is due.
    void run();
    void stop();
    // One pass: every posted task, then everything that is due now. Gives the seconds until the next
    // timer or message is due (kNever when none is scheduled).
    double runOnce();
    // Called from `post` when another thread adds work, so that a loop waiting elsewhere (the desktop
    // window's event wait) can wake up.
    void setWakeHandler(std::function<void()> wake);

    // Runs posted tasks as they arrive until `done` answers yes or `realSeconds` of real time have gone.
    // For tests that wait for a worker thread (a server answer over loopback) without advancing the clock.
    bool runUntil(const std::function<bool()>& done, double realSeconds);

    // Tests: the manual clock. `advance` runs posted tasks and fires everything that falls due, in time
    // order, with the clock standing at each one's due time while it runs.
    void useManualClock(double start = 1'700'000'000.0);
    void useSystemClock();
    bool usesManualClock() const;
    void advance(double seconds);
    // Tests: drop every task, timer and message, so that one test's leftovers never reach the next.
    void reset();
    size_t scheduledCount() const;

private:
    friend class Timer;
    struct Entry {
        std::shared_ptr<Timer> timer;
        const void* target = nullptr;
        std::shared_ptr<const void> heldTarget;
        std::string name;
        std::function<void()> call;
    };
    using Key = std::pair<double, uint64_t>;

    void schedulePerform(const void* identity, std::shared_ptr<const void> held, std::string name, double delay,
                         std::function<void()> call);
    void cancelPerformsOf(const void* identity, const std::string_view* name);
    void removeTimer(uint64_t entry);
    uint64_t insertLocked(double due, Entry entry);
    bool runPostedTasks();
    bool fireNextDue(double limit);
    double timeUntilNextDue() const;

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::vector<std::function<void()>> posted_;
    std::map<Key, Entry> scheduled_;
    std::map<uint64_t, Key> keyOfEntry_;
    uint64_t nextSequence_ = 1;
    std::thread::id thread_;
    bool manual_ = false;
    double manualNow_ = 0;
    bool stopping_ = false;
    std::function<void()> wakeHandler_;
};
