/*
 * Runs posted tasks and timed work on one thread, with a mutex guarding the queues and the clock.
 * Timers and delayed messages share one map ordered by due time and sequence number, and a second
 * map finds an entry's key from its number so that it can be withdrawn. `run`, `runOnce` and
 * `advance` drain posted tasks and then fire due entries one at a time through `fireNextDue`.
 * Tasks and callbacks run with the mutex released, so they can post, schedule or cancel.
 */
#include "platform/foundation/RunLoop.h"

#include <algorithm>
#include <chrono>

namespace {

double systemNow() {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

}  // namespace

Timer::Timer(double interval, bool repeats, std::function<void(Timer&)> fire)
    : interval_(interval), repeats_(repeats), fire_(std::move(fire)) {}

// Works from inside the timer's own callback too: a repeating timer's next entry is already in the
// map by then, and `entry_` names it.
void Timer::invalidate() {
    if (!valid_) return;
    valid_ = false;
    if (loop_) loop_->removeTimer(entry_);
    loop_ = nullptr;
}

bool Timer::isValid() const { return valid_; }

RunLoop& RunLoop::main() {
    // Never destroyed: timers and posted tasks may still name it while the program exits.
    static RunLoop* loop = new RunLoop();
    return *loop;
}

RunLoop::RunLoop() : thread_(std::this_thread::get_id()) {}
RunLoop::~RunLoop() = default;

void RunLoop::bindToCurrentThread() {
    std::lock_guard lock(mutex_);
    thread_ = std::this_thread::get_id();
}

bool RunLoop::isLoopThread() const {
    std::lock_guard lock(mutex_);
    return thread_ == std::this_thread::get_id();
}

double RunLoop::now() const {
    std::lock_guard lock(mutex_);
    return manual_ ? manualNow_ : systemNow();
}

void RunLoop::post(std::function<void()> task) {
    std::function<void()> wake;
    {
        std::lock_guard lock(mutex_);
        posted_.push_back(std::move(task));
        // Copied under the lock and called after it, so the handler can call back into the loop.
        wake = wakeHandler_;
    }
    wake_.notify_all();
    if (wake) wake();
}

void RunLoop::setWakeHandler(std::function<void()> wake) {
    std::lock_guard lock(mutex_);
    wakeHandler_ = std::move(wake);
}

// The caller holds the mutex. The sequence number breaks ties, so entries with equal due times
// fire in the order they were inserted.
uint64_t RunLoop::insertLocked(double due, Entry entry) {
    const uint64_t sequence = nextSequence_++;
    scheduled_.emplace(Key{due, sequence}, std::move(entry));
    keyOfEntry_.emplace(sequence, Key{due, sequence});
    return sequence;
}

std::shared_ptr<Timer> RunLoop::scheduleTimer(double interval, bool repeats, std::function<void(Timer&)> fire) {
    auto timer = std::shared_ptr<Timer>(new Timer(std::max(interval, 0.0), repeats, std::move(fire)));
    std::lock_guard lock(mutex_);
    const double due = (manual_ ? manualNow_ : systemNow()) + timer->interval_;
    Entry entry;
    entry.timer = timer;
    timer->loop_ = this;
    timer->entry_ = insertLocked(due, std::move(entry));
    return timer;
}

void RunLoop::removeTimer(uint64_t sequence) {
    std::lock_guard lock(mutex_);
    auto found = keyOfEntry_.find(sequence);
    if (found == keyOfEntry_.end()) return;
    scheduled_.erase(found->second);
    keyOfEntry_.erase(found);
}

void RunLoop::schedulePerform(const void* identity, std::shared_ptr<const void> held, std::string name, double delay,
                              std::function<void()> call) {
    std::lock_guard lock(mutex_);
    const double due = (manual_ ? manualNow_ : systemNow()) + std::max(delay, 0.0);
    Entry entry;
    entry.target = identity;
    entry.heldTarget = std::move(held);
    entry.name = std::move(name);
    entry.call = std::move(call);
    insertLocked(due, std::move(entry));
}

void RunLoop::cancelPerformsOf(const void* identity, const std::string_view* name) {
    std::vector<Entry> dropped;  // released after the lock: a held target may go away with them
    {
        std::lock_guard lock(mutex_);
        for (auto it = scheduled_.begin(); it != scheduled_.end();) {
            const Entry& entry = it->second;
            if (!entry.timer && entry.target == identity && (!name || entry.name == *name)) {
                keyOfEntry_.erase(it->first.second);
                dropped.push_back(std::move(it->second));
                it = scheduled_.erase(it);
            } else {
                ++it;
            }
        }
    }
}

bool RunLoop::runPostedTasks() {
    std::vector<std::function<void()>> tasks;
    {
        std::lock_guard lock(mutex_);
        // Taking the whole batch lets tasks post without the lock being held; what they post waits
        // for the next call.
        tasks.swap(posted_);
    }
    for (auto& task : tasks) task();
    return !tasks.empty();
}

// Fires at most one entry due at or before `limit` and says whether it did. The entry leaves both
// maps before its callback runs, so a callback that cancels or resets cannot disturb it.
bool RunLoop::fireNextDue(double limit) {
    Entry entry;
    double due = 0;
    {
        std::lock_guard lock(mutex_);
        if (scheduled_.empty()) return false;
        auto first = scheduled_.begin();
        due = first->first.first;
        if (due > limit) return false;
        entry = std::move(first->second);
        keyOfEntry_.erase(first->first.second);
        scheduled_.erase(first);
        if (manual_) manualNow_ = std::max(manualNow_, due);
        if (entry.timer && entry.timer->repeats_ && entry.timer->valid_) {
            // A repeating timer keeps its rhythm: the next firing counts from this one's due time.
            Entry next;
            next.timer = entry.timer;
            // The floor makes a zero interval move forward in time; otherwise `advance` would find
            // the timer due at the same moment for ever.
            const double interval = std::max(entry.timer->interval_, 1e-6);
            double nextDue = due + interval;
            const double current = manual_ ? manualNow_ : systemNow();
            // On the system clock, missed firings are skipped: due at 10 with interval 1 but fired
            // at 13.5, the timer comes next at 14.5. On the manual clock it comes at 11, so a test
            // sees every firing.
            if (nextDue <= current && !manual_) nextDue = current + interval;
            entry.timer->entry_ = insertLocked(nextDue, std::move(next));
        }
    }
    if (entry.timer) {
        auto timer = entry.timer;
        // Cleared before the callback, so a one-shot timer already reads as invalid there and
        // invalidating it again does nothing.
        if (!timer->repeats_) {
            timer->valid_ = false;
            timer->loop_ = nullptr;
        }
        timer->fire_(*timer);
    } else if (entry.call) {
        entry.call();
    }
    return true;
}

double RunLoop::timeUntilNextDue() const {
    std::lock_guard lock(mutex_);
    if (scheduled_.empty()) return kNever;
    const double current = manual_ ? manualNow_ : systemNow();
    return std::max(0.0, scheduled_.begin()->first.first - current);
}

double RunLoop::runOnce() {
    runPostedTasks();
    // Read after the posted tasks, so a zero-delay message from one of them can fire in this pass.
    const double limit = now();
    // Work that a firing schedules for "now" waits for the next pass, so one pass always ends.
    size_t budget;
    {
        std::lock_guard lock(mutex_);
        budget = scheduled_.size();
    }
    while (budget-- > 0 && fireNextDue(limit)) runPostedTasks();
    return timeUntilNextDue();
}

void RunLoop::run() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = false;
    }
    for (;;) {
        const double wait = runOnce();
        std::unique_lock lock(mutex_);
        if (stopping_) break;
        // A task posted during the pass sent its notification before anyone was waiting, so the
        // queue is checked before sleeping.
        if (!posted_.empty()) continue;
        // Real time does not bring manual due times nearer, so a post or `stop` is what ends this
        // wait.
        if (manual_) {
            wake_.wait(lock, [&] { return stopping_ || !posted_.empty(); });
        } else if (wait == kNever) {
            wake_.wait(lock, [&] { return stopping_ || !posted_.empty(); });
        } else {
            wake_.wait_for(lock, std::chrono::duration<double>(wait), [&] { return stopping_ || !posted_.empty(); });
        }
        if (stopping_) break;
    }
}

void RunLoop::stop() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
}

bool RunLoop::runUntil(const std::function<bool()>& done, double realSeconds) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline =
        Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(realSeconds));
    for (;;) {
        runPostedTasks();
        if (!manual_) runOnce();
        if (done()) return true;
        std::unique_lock lock(mutex_);
        if (!posted_.empty()) continue;
        const Clock::time_point current = Clock::now();
        if (current >= deadline) break;
        // Waiting in slices of 10 ms asks `done` again even when its answer changes without a
        // post.
        const Clock::time_point slice = current + std::chrono::milliseconds(10);
        wake_.wait_until(lock, std::min(deadline, slice), [&] { return !posted_.empty(); });
    }
    runPostedTasks();
    return done();
}

void RunLoop::useManualClock(double start) {
    std::lock_guard lock(mutex_);
    manual_ = true;
    manualNow_ = start;
}

void RunLoop::useSystemClock() {
    std::lock_guard lock(mutex_);
    manual_ = false;
}

bool RunLoop::usesManualClock() const {
    std::lock_guard lock(mutex_);
    return manual_;
}

// `target` is fixed at the start. With the manual clock at 100, `advance(5)` fires a 2-second
// repeating timer scheduled at 100 at 102 and 104, leaves its next entry at 106, and rests the
// clock at 105.
void RunLoop::advance(double seconds) {
    double target;
    {
        std::lock_guard lock(mutex_);
        target = (manual_ ? manualNow_ : systemNow()) + std::max(seconds, 0.0);
    }
    runPostedTasks();
    while (fireNextDue(target)) runPostedTasks();
    {
        std::lock_guard lock(mutex_);
        if (manual_) manualNow_ = std::max(manualNow_, target);
    }
    runPostedTasks();
}

void RunLoop::reset() {
    // Swapped out and destroyed after the lock is released, because a captured object's destructor
    // may call back into the loop.
    std::map<Key, Entry> scheduled;
    std::vector<std::function<void()>> posted;
    {
        std::lock_guard lock(mutex_);
        scheduled.swap(scheduled_);
        posted.swap(posted_);
        keyOfEntry_.clear();
        for (auto& [key, entry] : scheduled) {
            if (entry.timer) {
                entry.timer->valid_ = false;
                entry.timer->loop_ = nullptr;
            }
        }
    }
}

size_t RunLoop::scheduledCount() const {
    std::lock_guard lock(mutex_);
    return scheduled_.size();
}
