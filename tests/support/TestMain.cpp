// The main() of every suite: the environment the suites run in, whoever starts them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/foundation/RunLoop.h"

// Pango, fontconfig and GLib keep their caches for the life of the process.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\nleak:libpango\nleak:libglib\nleak:libgobject\nleak:libharfbuzz\n";
}

// Libraries built without ThreadSanitizer synchronise in ways it cannot see: Pango starts fontconfig on a
// thread of its own behind GLib's locks, and the HTTP library's server threads hand requests over inside
// the library. Races reported inside them are about their own state, never ours.
extern "C" const char* __tsan_default_suppressions() {
    return "race:libfontconfig.so\nrace:libcpp-httplib.so\n";
}

int main(int argc, char** argv) {
    // No display and no sound device in tests; SDL would otherwise try Wayland and complain.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const std::string fonts = std::string(FW_RESOURCES_DIR) + "/fonts/fonts.conf";
    setenv("FONTCONFIG_FILE", fonts.c_str(), 0);
    // The main run loop belongs to the thread that first asks for it: make that this one, before any test
    // starts a worker thread that might ask first.
    RunLoop::main().bindToCurrentThread();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
