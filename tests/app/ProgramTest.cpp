// The program itself, as scripts/run starts it: against the sandbox it launches, shows the tabs and quits
// cleanly; with a setting missing it stops at once and says which.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/SandboxApplication.h"

namespace {

struct ProgramRun {
    int status = -1;
    std::string output;
};

ProgramRun runProgram(const std::string& environment, const std::string& arguments) {
    ProgramRun run;
    const std::string command = "env " + environment + " " + FW_PROGRAM + " " + arguments + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[512];
    while (fgets(buffer, sizeof buffer, pipe)) run.output += buffer;
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

class ProgramTest : public ::testing::Test {
protected:
    ProgramTest() : app(notLaunched()) {}
    static SandboxApplication::Options notLaunched() {
        SandboxApplication::Options options;
        options.launch = false;
        return options;
    }
    // The program has no suppressions of its own, as the suites have: fontconfig's caches, which it
    // keeps for the whole run, are no leak of ours, and races inside libraries built without the
    // thread checker are theirs.
    std::string suppressions(const std::string& name, const std::string& lines) const {
        const std::string file = app.dataDirectory() + "/" + name;
        std::ofstream(file) << lines;
        return file;
    }
    std::string sanitizerOptions() const {
        return "LSAN_OPTIONS=suppressions=" +
               suppressions("leaks.supp",
                            "leak:libfontconfig.so\nleak:libpango\nleak:libglib\nleak:libgobject\nleak:"
                            "libharfbuzz\n") +
               " TSAN_OPTIONS=halt_on_error=1:suppressions=" +
               suppressions("races.supp", "race:libfontconfig.so\nrace:libcpp-httplib.so\n");
    }
    std::string environment(const std::string& serverUrl) const {
        return sanitizerOptions() + " FERNWHISTLE_SERVER_URL=" + serverUrl +
               " FERNWHISTLE_API_KEY=" + SandboxApplication::kApiKey +
               " FERNWHISTLE_APP_SECRET=" + SandboxApplication::kAppSecret +
               " FERNWHISTLE_DATA_DIR=" + app.dataDirectory() + " XDG_CONFIG_HOME=" + app.dataDirectory();
    }

    SandboxApplication app;
};

TEST_F(ProgramTest, LaunchesAgainstTheSandboxAndQuitsCleanly) {
    const std::string screenshot = app.dataDirectory() + "/screen.png";
    const ProgramRun run =
        runProgram(environment(app.serverUrl()), "--headless --quit-after 1 --screenshot " + screenshot);
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(std::filesystem::exists(screenshot));
    EXPECT_TRUE(std::filesystem::exists(app.dataDirectory() + "/Documents/session.plist"));
}

TEST_F(ProgramTest, AMissingServerAddressStopsTheProgramWithTheSettingsName) {
    const ProgramRun run = runProgram(environment("''"), "--headless --quit-after 1");
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.output.find("FERNWHISTLE_SERVER_URL"), std::string::npos) << run.output;
}

}  // namespace
