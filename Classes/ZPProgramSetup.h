#pragma once
// What the program sets up before the application loop starts: the installation's settings, the
// platform's shared services as the game wants them, and the kits. The program's entry and the start-up
// figures run the same steps, so what is measured is what a player starts.

class ZPProgramSetup {
public:
    ZPProgramSetup() = delete;

    // False, with a message on the standard error that names the setting at fault (never its value),
    // when the settings are missing or malformed; nothing else is set up then.
    static bool prepare(int argc, const char* const* argv);
};
