// The real desktop window, under a virtual X display: a click becomes a touch at the right point, typed
// keys reach the first responder, and closing the window ends the program through will-terminate after
// the screenshot is written.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "foundation/TemporaryFolder.h"
#include "platform/foundation/Files.h"
#include "platform/graphics/UIImage.h"

namespace {

using Clock = std::chrono::steady_clock;

// A child process of the test's, ended when the test ends.
class Child {
public:
    Child(std::vector<std::string> arguments, std::vector<std::string> environment, int outputFd = -1) {
        pid_ = fork();
        if (pid_ != 0) return;
        for (const std::string& setting : environment) putenv(strdup(setting.c_str()));
        if (outputFd >= 0) dup2(outputFd, 3);
        std::vector<char*> argv;
        for (std::string& argument : arguments) argv.push_back(argument.data());
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    // A program that does not end when asked (stuck on a display that went away) is killed outright.
    ~Child() {
        if (pid_ <= 0 || status_) return;
        kill(pid_, SIGTERM);
        if (!waitForExit(5)) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }

    // The exit status, once it has ended within `seconds` of real time.
    std::optional<int> waitForExit(double seconds) {
        const auto deadline = Clock::now() + std::chrono::duration<double>(seconds);
        while (!status_ && Clock::now() < deadline) {
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            } else {
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
        }
        return status_;
    }

private:
    pid_t pid_ = -1;
    std::optional<int> status_;
};

bool onPath(const char* program) {
    return std::system(("command -v " + std::string(program) + " >/dev/null 2>&1").c_str()) == 0;
}

std::string run(const std::string& command) {
    std::string output;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[256];
        while (fgets(buffer, sizeof buffer, pipe)) output += buffer;
        pclose(pipe);
    }
    while (!output.empty() && output.back() == '\n') output.pop_back();
    return output;
}

// Polls a file the probe appends to until it holds `line`, for at most `seconds` of real time: the probe
// is another process on the real clock.
bool waitForLine(const std::string& path, const std::string& line, double seconds) {
    const auto deadline = Clock::now() + std::chrono::duration<double>(seconds);
    while (Clock::now() < deadline) {
        if (readFile(path).value_or("").find(line + "\n") != std::string::npos) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

TEST(DesktopWindow, ClicksAndKeysReachTheApplicationAndClosingEndsIt) {
    if (!onPath("Xvfb") || !onPath("xdotool"))
        GTEST_SKIP() << "Xvfb and xdotool are needed (scripts/setup installs them)";

    // Xvfb picks a free display itself and names it on the pipe once it is ready for clients.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    Child server({"Xvfb", "-displayfd", "3", "-screen", "0", "800x1000x24", "-nolisten", "tcp"}, {},
                 ready[1]);
    close(ready[1]);
    std::string number;
    char digit;
    while (read(ready[0], &digit, 1) == 1 && digit != '\n') number += digit;
    close(ready[0]);
    ASSERT_FALSE(number.empty()) << "Xvfb did not start";
    const std::string display = ":" + number;

    TemporaryFolder folder;
    const std::string log = folder / "probe.log";
    const std::string screenshot = folder / "screen.png";
    // SDL unloads the X libraries it opened before the program ends, so what they keep at exit cannot be
    // told apart from a leak of ours: the probe runs without the leak check.
    Child probe({FW_DESKTOP_PROBE, "--scale", "2", "--quit-after", "60", "--screenshot", screenshot},
                {"DISPLAY=" + display, "SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy", "FW_PROBE_LOG=" + log,
                 "ASAN_OPTIONS=detect_leaks=0"});

    const std::string xdotool = "DISPLAY=" + display + " timeout 20 xdotool ";
    const std::string window =
        run(xdotool + "search --sync --onlyvisible --name '^Fernwhistle$' | head -n 1");
    ASSERT_FALSE(window.empty()) << "the window never showed";
    ASSERT_TRUE(waitForLine(log, "drawn", 20));
    // Window pixels at scale 2: (100, 240) is the point (50, 120), which is (50, 100) in the probe's view.
    // Without a window manager the new window takes the pointer a moment after it shows, and clicks
    // before that moment go nowhere at all: click until one arrives.
    bool clicked = false;
    for (int attempt = 0; attempt < 20 && !clicked; ++attempt) {
        run(xdotool + "mousemove --window " + window + " 100 240 click 1");
        clicked = waitForLine(log, "ended 50 100", 1);
    }
    ASSERT_TRUE(clicked) << readFile(log).value_or("");
    run(xdotool + "type --window " + window + " 'Hi'");
    run(xdotool + "key --window " + window + " BackSpace Return");

    ASSERT_EQ(probe.waitForExit(20), 0) << readFile(log).value_or("");
    EXPECT_EQ(readFile(log).value_or(""),
              "launched\ndrawn\nbegan 50 100\nended 50 100\ntext H\ntext i\ndelete\nreturn\nterminated\n");
    const auto picture = UIImage::imageWithData(readFile(screenshot).value_or(""));
    ASSERT_TRUE(picture) << "no screenshot";
    EXPECT_EQ(picture->pixelWidth(), 640);
    EXPECT_EQ(picture->pixelHeight(), 960);
}

}  // namespace
