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
constexpr double kAnswerSliceSeconds = 0.002;
constexpr double kClockStepSeconds = 0.05;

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

// Server answers are taken as they arrive; between them the clock steps on, so a slide ends as soon as
// it would be seen to end rather than after its real length.
bool waitFor(HeadlessDriver& driver, const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(kWaitSeconds);
    while (std::chrono::steady_clock::now() < deadline) {
        if (RunLoop::main().runUntil(done, kAnswerSliceSeconds)) return true;
        driver.advance(kClockStepSeconds);
    }
    return done();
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
    // the chooser lists the species. Its rows are drawn, so the first row shows the list has come.
    const auto accountScreenShows = [&] { return driver.findByText("New Account") != nullptr; };
    const auto chooserShows = [&] { return driver.findByClass("AnimalTypeTableViewCell") != nullptr; };
    if (waitFor(driver, accountScreenShows)) {
        driver.tapText("New Account");
        if (waitFor(driver, chooserShows)) {
            driver.render();
            std::printf("species_chooser_ms %.1f\n", millisecondsSince(start));
        }
    }
    if (!chooserShows()) std::printf("species_chooser_ms unavailable\n");

    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("peak_rss_mb %.1f\n", double(usage.ru_maxrss) / 1024.0);
    return 0;
}
