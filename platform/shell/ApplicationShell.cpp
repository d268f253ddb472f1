/*
 * Takes the program from its options to its exit status. With a window, DesktopWindow::run drives
 * the main loop and passes input on; headless, the loop runs by itself. An optional timer can end
 * either. Afterwards come the screenshot and the application's termination, then the sound hooks
 * are removed, the window is destroyed and SDL is shut down last.
 */
#include "platform/shell/ApplicationShell.h"

#include <SDL.h>

#include <cstdio>
#include <string>

#include "platform/foundation/Files.h"
#include "platform/foundation/RunLoop.h"
#include "platform/graphics/UIImage.h"
#include "platform/media/AudioServices.h"
#include "platform/media/SDLSoundPlayer.h"
#include "platform/shell/DesktopWindow.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UIWindow.h"

namespace {

void complain(const std::string& message) {
    std::fprintf(stderr, "fernwhistle: %s\n", message.c_str());
}

// Without a sound device the game goes on in silence: sound is never worth refusing to start.
void openSoundDevice() {
    std::string why;
    if (auto player = SDLSoundPlayer::open(&why)) {
        AudioServices::setPlayer(std::move(player));
    } else {
        complain("no sound device (" + why + "); playing in silence");
    }
}

bool writeScreenshot(const std::string& path, double scale) {
    const auto window = UIApplication::sharedApplication()->keyWindow();
    if (!window) {
        complain("no window to take a screenshot of");
        return false;
    }
    if (!writeFile(path, window->renderImage(scale)->pngData())) {
        complain("cannot write the screenshot to " + path);
        return false;
    }
    return true;
}

}  // namespace

int runApplication(int argc, const char* const* argv, const ApplicationDelegateFactory& makeDelegate) {
    std::string error;
    const std::optional<ShellOptions> parsed = ShellOptions::parse(argc, argv, error);
    if (!parsed) {
        complain(error);
        std::fprintf(stderr, "%s\n", ShellOptions::usage());
        return 2;
    }
    const ShellOptions& options = *parsed;
    RunLoop& loop = RunLoop::main();
    // The loop has its thread and clock, and the screen its scale, before a timer is scheduled or
    // the delegate is made.
    loop.bindToCurrentThread();
    loop.useSystemClock();
    UIScreen::mainScreen().setScale(options.scale);

    std::unique_ptr<DesktopWindow> desktop;
    if (!options.headless) {
        desktop = DesktopWindow::open(options.scale, error);
        if (!desktop) {
            complain("cannot open a window (" + error + "); --headless runs without one");
            return 1;
        }
        openSoundDevice();
        // The handler holds a bare pointer to the window, so it has to be cleared before the
        // window is destroyed, as happens below.
        AudioServices::setVibrationHandler([window = desktop.get()] { window->shake(); });
    }

    // stop ends the headless loop, while the window's loop looks at this flag on each turn. The
    // flag also keeps the headless loop from starting if quit has already run.
    bool quitting = false;
    auto quit = [&] {
        quitting = true;
        loop.stop();
    };
    std::shared_ptr<Timer> quitTimer;
    if (options.quitAfter) quitTimer = loop.scheduleTimer(*options.quitAfter, false, [&](Timer&) { quit(); });

    const auto application = UIApplication::sharedApplication();
    application->setDelegate(makeDelegate(options));
    application->finishLaunching();

    if (desktop) {
        desktop->run(
            loop, [&] { return application->keyWindow(); }, [&] { return quitting; });
    } else if (!quitting) {
        loop.run();
    }

    int status = 0;
    // Taken before the application terminates, since it draws the key window. A failure only
    // changes the status; the teardown still runs in full.
    if (options.screenshotFile && !writeScreenshot(*options.screenshotFile, options.scale)) status = 1;
    application->terminate();

    // The timer's callback refers to locals of this function, so it must not fire after the
    // return.
    if (quitTimer) quitTimer->invalidate();
    AudioServices::setVibrationHandler(nullptr);
    // Gives up the registry's hold on the player, so that the audio device can close before
    // SDL_Quit.
    AudioServices::setPlayer(nullptr);
    desktop.reset();
    // Also lets go of what SDL keeps beyond its subsystems (its session-bus connection).
    SDL_Quit();
    return status;
}
