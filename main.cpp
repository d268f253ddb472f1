// The program's entry: the installation's settings and the shared services, then the application loop
// with the game's application delegate.
#include <memory>

#include "ZPAppDelegate.h"
#include "ZPProgramSetup.h"
#include "platform/shell/ApplicationShell.h"

int main(int argc, char** argv) {
    // A missing or malformed setting stops the program before anything is shown.
    if (!ZPProgramSetup::prepare(argc, argv)) return 2;
    return runApplication(argc, argv, [](const ShellOptions&) { return std::make_shared<ZPAppDelegate>(); });
}
