/*
 * Checks how ShellOptions::parse reads a command line: the defaults, the two ways to give a value,
 * and the refusals. The local parse helper puts a program name in front, so the tests list nothing
 * but the arguments under test. Success is a filled optional; a refusal is an empty one, with the
 * reason left in the error string for the test to search.
 */
#include "platform/shell/ShellOptions.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::optional<ShellOptions> parse(std::vector<const char*> arguments, std::string& error) {
    // The name takes index 0, where a command line carries the program itself, so {"--quit-after",
    // "0"} arrives as a count of 3. The vector is taken by value, so the caller's list stays as it
    // was.
    arguments.insert(arguments.begin(), "fernwhistle");
    return ShellOptions::parse(int(arguments.size()), arguments.data(), error);
}

TEST(ShellOptions, NothingGivenIsAPlainWindowAtScaleOne) {
    std::string error;
    const auto options = parse({}, error);
    ASSERT_TRUE(options) << error;
    EXPECT_FALSE(options->headless);
    EXPECT_FALSE(options->quitAfter);
    EXPECT_FALSE(options->screenshotFile);
    EXPECT_EQ(options->scale, 1);
    EXPECT_FALSE(options->settingsFile);
}

TEST(ShellOptions, ReadsEveryOptionInBothForms) {
    std::string error;
    const auto spaced = parse({"--headless", "--quit-after", "2.5", "--screenshot", "out.png", "--scale", "2",
                               "--settings", "my settings.json"},
                              error);
    ASSERT_TRUE(spaced) << error;
    // The flag moves from first to last here, so the test also shows that its position does not
    // matter.
    const auto joined = parse({"--quit-after=2.5", "--screenshot=out.png", "--scale=2",
                               "--settings=my settings.json", "--headless"},
                              error);
    ASSERT_TRUE(joined) << error;
    // Both results are asserted before this line because dereferencing an empty optional is
    // undefined.
    for (const auto& options : {*spaced, *joined}) {
        EXPECT_TRUE(options.headless);
        EXPECT_EQ(options.quitAfter, 2.5);
        EXPECT_EQ(options.screenshotFile, "out.png");
        EXPECT_EQ(options.scale, 2);
        EXPECT_EQ(options.settingsFile, "my settings.json");
    }
}

TEST(ShellOptions, QuittingAtOnceIsAllowed) {
    std::string error;
    const auto options = parse({"--quit-after", "0"}, error);
    ASSERT_TRUE(options) << error;
    // Zero is inside the range for seconds, while the scale must be above 0 and refuses it in the
    // table below.
    EXPECT_EQ(options->quitAfter, 0);
}

TEST(ShellOptions, RefusesWhatItCannotUseAndNamesTheOption) {
    struct Case {
        std::vector<const char*> arguments;
        // Looked for as a part of the error, so a row may give just the end of it, as the "inf"
        // row does.
        const char* message;
    };
    const Case cases[] = {
        {{"--fullscreen"}, "unknown option \"--fullscreen\""},
        {{"game.json"}, "unknown option \"game.json\""},
        {{"--headless=yes"}, "unknown option \"--headless=yes\""},
        {{"--quit-after"}, "--quit-after needs a number of seconds, 0 or more"},
        {{"--quit-after", "soon"}, "--quit-after needs a number of seconds, 0 or more, not \"soon\""},
        {{"--quit-after", "-1"}, "--quit-after needs a number of seconds, 0 or more, not \"-1\""},
        {{"--quit-after", "inf"}, "not \"inf\""},
        {{"--scale", "2x"}, "--scale needs a number above 0, not \"2x\""},
        {{"--scale=0"}, "--scale needs a number above 0, not \"0\""},
        {{"--screenshot="}, "--screenshot needs a file name, not \"\""},
        {{"--scale", "2", "--settings"}, "--settings needs a file name"},
    };
    for (const Case& c : cases) {
        // A fresh string for each row keeps an earlier refusal's text from satisfying a later one.
        std::string error;
        EXPECT_FALSE(parse(c.arguments, error)) << c.message;
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

}  // namespace
