#pragma once
// The settings of the installation: where the game server is, the keys the client signs with, and where
// it keeps its files. They come from a JSON settings file, and the environment overrides the file:
//
//   file key              environment variable               required
//   "server_url"          FERNWHISTLE_SERVER_URL             yes: http or https, a host, an optional port
//   "api_key"             FERNWHISTLE_API_KEY                yes: 32 lowercase hexadecimal characters
//   "app_secret"          FERNWHISTLE_APP_SECRET             yes: 32 lowercase hexadecimal characters
//   "facebook_api_key"    FERNWHISTLE_FACEBOOK_API_KEY       no
//   "facebook_app_secret" FERNWHISTLE_FACEBOOK_APP_SECRET    no
//   "facebook_login_url"  FERNWHISTLE_FACEBOOK_LOGIN_URL     no: the http or https address of the
//                                                            Facebook sign-in page
//   "data_dir"            FERNWHISTLE_DATA_DIR               no: $XDG_DATA_HOME/fernwhistle, else
//                                                            ~/.local/share/fernwhistle
//
// The file is the one named by `--settings FILE`, else $XDG_CONFIG_HOME/fernwhistle/settings.json (else
// ~/.config/fernwhistle/settings.json); only a file named by the option must exist. Messages about a
// setting name it and never show its value, and nothing here prints a setting: the keys and secrets must
// not reach a log.
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

// A setting that is missing or malformed, or a settings file that cannot be read.
class SettingsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct Settings {
    std::string serverUrl;  // without a trailing "/"
    std::string apiKey;
    std::string appSecret;
    std::optional<std::string> facebookApiKey;
    std::optional<std::string> facebookAppSecret;
    std::optional<std::string> facebookLoginUrl;
    std::string dataDirectory;

    // Where the settings come from: the file named on the command line, if any, and the environment.
    struct Sources {
        std::optional<std::string> settingsFile;
        std::function<std::optional<std::string>(const char* name)> environment;
    };
    // The process's own environment.
    static std::optional<std::string> processEnvironment(const char* name);
    // The value of `--settings FILE` (or `--settings=FILE`) among the program's arguments.
    static std::optional<std::string> settingsFileFromArguments(int argc, const char* const* argv);

    // Throws SettingsError naming the first setting that is missing or malformed.
    static Settings load(const Sources& sources);

    // The settings the program runs with: loaded from the process's environment and the default file on
    // first use, unless the program (or a test) has installed its own. The reference stays good until
    // the next `setCurrent` or `resetCurrent`, which only the program's start and tests call.
    static const Settings& current();
    static void setCurrent(Settings settings);
    // Tests: forget the installed settings, so the next `current` loads them again.
    static void resetCurrent();
};
