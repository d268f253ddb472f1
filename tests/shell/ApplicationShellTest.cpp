/*
 * Runs the program's start function inside the test process and checks its exit code together with
 * the order of events. The fixture's run() passes a command line and a factory to runApplication;
 * the factory and the LoggingDelegate it makes write to one shared log. The cases cover exit code
 * 0 for a full run, 1 for a screenshot that cannot be written and 2 for unusable options.
 */
#include "platform/shell/ApplicationShell.h"

#include <gtest/gtest.h>

#include <vector>

#include "ShellTestViews.h"
#include "foundation/TemporaryFolder.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/RunLoop.h"
#include "platform/graphics/UIImage.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIWindow.h"

namespace {

class LoggingDelegate : public UIApplicationDelegate {
public:
    explicit LoggingDelegate(std::vector<std::string>& log) : log_(log) {}
    void applicationDidFinishLaunching(UIApplication&) override {
        // Kept in a member so that the window lives on after this callback returns.
        window_ = std::make_shared<UIWindow>();
        auto panel = std::make_shared<UIView>(CGRectMake(0, 20, 320, 460));
        panel->setBackgroundColor(UIColor::colorWithRGB(0, 128, 0));
        window_->addSubview(panel);
        window_->makeKeyAndVisible();
        log_.push_back("launched");
    }
    void applicationWillTerminate(UIApplication&) override { log_.push_back("terminated"); }

private:
    std::vector<std::string>& log_;
    std::shared_ptr<UIWindow> window_;
};

// The program's own start, without a window: in this process, on the real clock.
class ApplicationShellTest : public ::testing::Test {
protected:
    // The application and the main loop are shared by the whole process, so both are reset before
    // another test launches.
    void TearDown() override {
        UIApplication::resetForTests();
        RunLoop::main().reset();
    }

    int run(std::vector<const char*> arguments) {
        // By convention the first argument is the program's name, so callers pass only the
        // options.
        arguments.insert(arguments.begin(), "fernwhistle");
        return runApplication(int(arguments.size()), arguments.data(), [&](const ShellOptions& options) {
            log_.push_back("made with settings " + options.settingsFile.value_or("none"));
            return std::make_shared<LoggingDelegate>(log_);
        });
    }

    TemporaryFolder folder_;
    std::vector<std::string> log_;
};

TEST_F(ApplicationShellTest, AHeadlessRunLaunchesQuitsOnTimeWritesTheScreenAndTerminates) {
    const std::string screenshot = folder_ / "screen.png";
    EXPECT_EQ(run({"--headless", "--quit-after", "0", "--scale", "2", "--screenshot", screenshot.c_str(),
                   "--settings", "game.json"}),
              0);
    EXPECT_EQ(log_, (std::vector<std::string>{"made with settings game.json", "launched", "terminated"}));
    const auto picture = UIImage::imageWithData(readFile(screenshot).value_or(""));
    ASSERT_TRUE(picture);
    // The 320 by 480 point screen at scale 2 gives 640 by 960 pixels.
    EXPECT_EQ(picture->pixelWidth(), 640);
    EXPECT_EQ(picture->pixelHeight(), 960);
}

TEST_F(ApplicationShellTest, AScreenshotThatCannotBeWrittenFailsTheRunButStillTerminates) {
    const std::string screenshot = folder_ / "no/such/folder/screen.png";
    EXPECT_EQ(run({"--headless", "--quit-after", "0", "--screenshot", screenshot.c_str()}), 1);
    EXPECT_EQ(log_.back(), "terminated");
}

TEST_F(ApplicationShellTest, OptionsItCannotUseStopItBeforeAnythingStarts) {
    EXPECT_EQ(run({"--headless", "--quit-after", "later"}), 2);
    // The factory logs before it makes the delegate, so an empty log shows that not even the
    // delegate was created.
    EXPECT_TRUE(log_.empty());
}

}  // namespace
