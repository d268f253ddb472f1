/*
 * Draws numbers from one shared source behind a mutex, which is a test's function when one is
 * installed and otherwise an engine created at the first draw, with `below` reducing a draw of
 * `next` to its range.
 */
#include "platform/foundation/Random.h"

#include <cmath>
#include <mutex>
#include <optional>
#include <random>

#include "platform/foundation/RunLoop.h"

namespace {

constexpr uint32_t kRange = 0x80000000u;

struct SharedSource {
    std::mutex mutex;
    std::optional<std::minstd_rand> engine;
    std::function<uint32_t()> override;
};

SharedSource& sharedSource() {
    static SharedSource source;
    return source;
}

}  // namespace

uint32_t Random::next() {
    SharedSource& source = sharedSource();
    std::lock_guard lock(source.mutex);
    // The source runs while the mutex is held, so it must not call back into Random.
    if (source.override) return source.override() % kRange;
    if (!source.engine) {
        const auto seconds = static_cast<uint32_t>(std::floor(RunLoop::main().now()));
        source.engine.emplace(seconds);
    }
    // The engine yields 1 to 2^31 - 2, so the modulo changes nothing here.
    return static_cast<uint32_t>((*source.engine)()) % kRange;
}

uint32_t Random::below(uint32_t bound) {
    return bound == 0 ? 0 : next() % bound;
}

void Random::setSourceForTesting(std::function<uint32_t()> source) {
    SharedSource& shared = sharedSource();
    std::lock_guard lock(shared.mutex);
    shared.override = std::move(source);
}

void Random::reset() {
    SharedSource& shared = sharedSource();
    std::lock_guard lock(shared.mutex);
    shared.override = nullptr;
    shared.engine.reset();
}
