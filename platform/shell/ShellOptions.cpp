/*
 * Turns the command line into a ShellOptions: parse splits each argument at "=", looks the name up
 * in a table, and lets the table entry check the value and store it. Values stay strings until
 * then, and number does the strict reading for the numeric ones. The first argument at fault ends
 * the parse with a message, and the half-filled options are dropped.
 */
#include "platform/shell/ShellOptions.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string_view>

namespace {

// Reads a whole argument as a number; trailing letters ("2x") make it no number.
std::optional<double> number(const std::string& text) {
    // strtod leaves end at the terminator for an empty string too, so "" would otherwise pass as
    // 0.
    if (text.empty()) return std::nullopt;
    char* end = nullptr;
    // strtod sets errno on a range error such as "1e999" but does not clear it on success, so an
    // older value must go first. "inf" and "nan", which strtod accepts, fail the isfinite test
    // below.
    errno = 0;
    const double value = std::strtod(text.c_str(), &end);
    if (errno != 0 || *end != '\0' || !std::isfinite(value)) return std::nullopt;
    return value;
}

struct ValueOption {
    const char* name;
    const char* expected;  // what the message says a wrong value should have been
    std::function<bool(ShellOptions&, const std::string&)> apply;
};

const ValueOption kValueOptions[] = {
    {"--quit-after", "a number of seconds, 0 or more",
     [](ShellOptions& options, const std::string& value) {
         const auto seconds = number(value);
         if (!seconds || *seconds < 0) return false;
         options.quitAfter = *seconds;
         return true;
     }},
    {"--screenshot", "a file name",
     [](ShellOptions& options, const std::string& value) {
         if (value.empty()) return false;
         options.screenshotFile = value;
         return true;
     }},
    {"--scale", "a number above 0",
     [](ShellOptions& options, const std::string& value) {
         const auto scale = number(value);
         if (!scale || *scale <= 0) return false;
         options.scale = *scale;
         return true;
     }},
    {"--settings", "a file name",
     [](ShellOptions& options, const std::string& value) {
         if (value.empty()) return false;
         options.settingsFile = value;
         return true;
     }},
};

const ValueOption* valueOption(std::string_view name) {
    for (const ValueOption& option : kValueOptions) {
        if (name == option.name) return &option;
    }
    return nullptr;
}

}  // namespace

std::optional<ShellOptions> ShellOptions::parse(int argc, const char* const* argv, std::string& error) {
    ShellOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        const size_t equals = argument.find('=');
        const std::string_view name = argument.substr(0, equals);
        if (argument == "--headless") {
            options.headless = true;
            continue;
        }
        // --headless takes no value: "--headless=1" misses the test above and, not being in the
        // table, is reported as unknown.
        const ValueOption* option = valueOption(name);
        if (!option) {
            error = "unknown option \"" + std::string(argument) + "\"";
            return std::nullopt;
        }
        std::string value;
        // Only the first "=" splits, so "--settings=a=b" gives "a=b", while "--scale=" gives an
        // empty value, which apply rejects.
        if (equals != std::string_view::npos) {
            value = argument.substr(equals + 1);
        } else if (i + 1 < argc) {
            value = argv[++i];
        } else {
            error = std::string(option->name) + " needs " + option->expected;
            return std::nullopt;
        }
        if (!option->apply(options, value)) {
            error = std::string(option->name) + " needs " + option->expected + ", not \"" + value + "\"";
            return std::nullopt;
        }
    }
    return options;
}

const char* ShellOptions::usage() {
    return "usage: fernwhistle [--headless] [--quit-after SECONDS] [--screenshot FILE] [--scale N] "
           "[--settings FILE]";
}
