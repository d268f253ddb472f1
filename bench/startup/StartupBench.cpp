// How long the client takes to show itself, and how much memory it holds, measured the way a player
// meets it: from the moment the process is started (the time `measure` hands over as FW_BENCH_T0, in
// nanoseconds since the epoch) to the first frame of the sign-in screen, and on to the species chooser
// of a new device against the sandbox server, whose address comes from the settings as the program's
// does. Animations are stepped through at once, so the figures are the client's own work and the
// server's answers, not the length of a slide.
//
// Prints one line per figure: "first_frame_ms N", "species_chooser_ms N" (when the way there exists),
// "peak_rss_mb N".
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "ZPAppDelegate.h"
#include "ZPProgramSetup.h"
#include "platform/foundation/RunLoop.h"
#include "platform/shell/HeadlessDriver.h"
#include "platform/ui/UIView.h"

namespace {

constexpr double kWaitSeconds = 10;
// Longer than any slide of a screen.
constexpr double kAnimationSeconds = 1;

double millisecondsSince(long long startNanoseconds) {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return double(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count() - startNanoseconds) / 1e6;
}

long long processStart() {
    const char* given = std::getenv("FW_BENCH_T0");
    if (given) return std::atoll(given);
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Server answers arrive on the main loop as they come; slides are stepped through.
bool waitFor(HeadlessDriver& driver, const std::function<bool()>& done) {
    for (int round = 0; round < 50; ++round) {
        if (RunLoop::main().runUntil(done, kWaitSeconds / 50)) return true;
        driver.advance(kAnimationSeconds / 10);
    }
    return done();
}

bool tapAny(HeadlessDriver& driver, std::initializer_list<const char*> texts) {
    for (const char* text : texts) {
        if (const auto view = driver.findByText(text)) {
            driver.tap(view);
            return true;
        }
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    const long long start = processStart();
    if (!ZPProgramSetup::prepare(argc, argv)) return 2;
    RunLoop::main().bindToCurrentThread();

    HeadlessDriver driver(std::make_shared<ZPAppDelegate>());
    driver.render();
    std::printf("first_frame_ms %.1f\n", millisecondsSince(start));

    // A new device: the start-up call finds no account, the create-account screen offers a new one, and
    // the chooser lists the species.
    const auto chooserShows = [&] { return driver.findByText("Fox") != nullptr; };
    const bool reachedAccountScreen = waitFor(
        driver, [&] { return driver.findByText("New Account") || driver.findByText("Create New Account"); });
    if (reachedAccountScreen && tapAny(driver, {"New Account", "Create New Account"}) &&
        waitFor(driver, chooserShows)) {
        driver.render();
        std::printf("species_chooser_ms %.1f\n", millisecondsSince(start));
    } else {
        std::printf("species_chooser_ms unavailable\n");
    }

    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("peak_rss_mb %.1f\n", double(usage.ru_maxrss) / 1024.0);
    return 0;
}
