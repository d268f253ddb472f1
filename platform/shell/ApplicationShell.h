#pragma once
// The program's start: reads the options, opens the desktop window and the sound device (or neither when
// headless), launches the application with the delegate the program makes, runs the main loop on the
// real clock until the window closes or the time given runs out, writes the screenshot asked for, and
// lets the application's delegate know it terminates.
#include <functional>
#include <memory>

#include "platform/shell/ShellOptions.h"

class UIApplicationDelegate;

using ApplicationDelegateFactory = std::function<std::shared_ptr<UIApplicationDelegate>(const ShellOptions&)>;

// The exit status: 0 after a normal end, 1 when the window or the screenshot could not be made, 2 for
// options it cannot use.
int runApplication(int argc, const char* const* argv, const ApplicationDelegateFactory& makeDelegate);
