// The program's entry: the installation's settings, the platform's shared services as the game wants
// them, then the application loop with the game's application delegate.
#include <cstdio>
#include <memory>

#include "ZPAppDelegate.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/URLConnection.h"
#include "platform/graphics/UIFont.h"
#include "platform/kits/DesktopFacebookKit.h"
#include "platform/shell/ApplicationShell.h"
#include "platform/ui/UIApplication.h"

namespace {

// A missing or malformed setting stops the program before anything is shown; the message names the
// setting and never its value.
bool installSettings(int argc, const char* const* argv) {
    try {
        Settings::setCurrent(
            Settings::load({Settings::settingsFileFromArguments(argc, argv), &Settings::processEnvironment}));
        return true;
    } catch (const SettingsError& error) {
        std::fprintf(stderr, "fernwhistle: %s\n", error.what());
        return false;
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (!installSettings(argc, argv)) return 2;
    // The platform caches no server answer and no picture: the game keeps its pictures in its own file
    // cache, and every answer must come from the server.
    URLCache::setSharedURLCache(std::make_shared<URLCache>(0, 0));
    UIFont::useApplicationFontConfiguration();
    UIApplication::sharedApplication()->setURLLauncher(&UIApplication::launchInSystemBrowser);
    installDesktopFacebookKit(Settings::current());
    return runApplication(argc, argv, [](const ShellOptions&) { return std::make_shared<ZPAppDelegate>(); });
}
