#pragma once
// The program's options, which the shell reads before anything else runs:
//
//   --headless            the same run loop and screens, without a window (and without sound)
//   --quit-after SECONDS  quit after that long on the run loop's clock
//   --screenshot FILE     on quitting, write the window as it stands then to FILE (PNG)
//   --scale N             pixels per point of the desktop window (1 gives 320 x 480)
//   --settings FILE       the installation's settings file, handed on to the settings loader
//
// Each option takes its value as the next argument or after "=" ("--scale=2").
#include <optional>
#include <string>

struct ShellOptions {
    bool headless = false;
    std::optional<double> quitAfter;
    std::optional<std::string> screenshotFile;
    double scale = 1;
    std::optional<std::string> settingsFile;

    // Answers nullopt, with a message naming the option at fault in `error`, for an unknown option, a
    // missing value or a value that is no fitting number.
    static std::optional<ShellOptions> parse(int argc, const char* const* argv, std::string& error);
    static const char* usage();
};
