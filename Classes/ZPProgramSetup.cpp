#include "ZPProgramSetup.h"

#include <cstdio>
#include <memory>

#include "platform/foundation/Settings.h"
#include "platform/foundation/URLConnection.h"
#include "platform/graphics/UIFont.h"
#include "platform/kits/DesktopFacebookKit.h"
#include "platform/ui/UIApplication.h"

namespace {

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

bool ZPProgramSetup::prepare(int argc, const char* const* argv) {
    if (!installSettings(argc, argv)) return false;
    // The platform caches no server answer and no picture: the game keeps its pictures in its own file
    // cache, and every answer must come from the server.
    URLCache::setSharedURLCache(std::make_shared<URLCache>(0, 0));
    UIFont::useApplicationFontConfiguration();
    UIApplication::sharedApplication()->setURLLauncher(&UIApplication::launchInSystemBrowser);
    installDesktopFacebookKit(Settings::current());
    return true;
}
