/*
 * Loads Settings from sources the tests make up: a map in place of the process environment and,
 * where needed, a settings file in a temporary folder. Nothing set on the machine can therefore
 * change a result. The first tests settle where a value comes from and which source wins. The
 * later ones break one thing at a time and expect a SettingsError whose text helps the player
 * without giving away a secret.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "foundation/TemporaryFolder.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/Settings.h"

namespace {

// Keys and secrets are 32 lowercase hexadecimal digits; the bad cases below show that capitals, a
// shorter text or a stray letter are refused.
constexpr const char* kKey = "0123456789abcdef0123456789abcdef";
constexpr const char* kSecret = "fedcba9876543210fedcba9876543210";

using Environment = std::map<std::string, std::string>;

// The lookup keeps its own copy of the map, so later changes to the caller's environment need a
// new call. An absent name gives nullopt, which is not the same as a variable set to an empty
// text.
Settings::Sources sourcesOf(const Environment& environment, std::optional<std::string> file = std::nullopt) {
    return {std::move(file), [environment](const char* name) -> std::optional<std::string> {
                const auto found = environment.find(name);
                if (found == environment.end()) return std::nullopt;
                return found->second;
            }};
}

Environment complete() {
    return {{"HOME", "/home/player"},
            {"FERNWHISTLE_SERVER_URL", "http://127.0.0.1:8080"},
            {"FERNWHISTLE_API_KEY", kKey},
            {"FERNWHISTLE_APP_SECRET", kSecret}};
}

TEST(Settings, EnvironmentAloneIsEnoughAndDefaultsFollowTheHome) {
    const Settings settings = Settings::load(sourcesOf(complete()));
    EXPECT_EQ(settings.serverUrl, "http://127.0.0.1:8080");
    EXPECT_EQ(settings.apiKey, kKey);
    EXPECT_EQ(settings.appSecret, kSecret);
    EXPECT_EQ(settings.facebookApiKey, std::nullopt);
    EXPECT_EQ(settings.facebookLoginUrl, std::nullopt);
    EXPECT_EQ(settings.dataDirectory, "/home/player/.local/share/fernwhistle");

    Environment xdg = complete();
    xdg["XDG_DATA_HOME"] = "/xdg/data";
    // XDG_DATA_HOME replaces the ".local/share" part under the home folder; the program's own
    // folder name is still added.
    EXPECT_EQ(Settings::load(sourcesOf(xdg)).dataDirectory, "/xdg/data/fernwhistle");
}

TEST(Settings, FileIsReadFromTheConfigFolderAndTheEnvironmentOverridesIt) {
    TemporaryFolder folder;
    ASSERT_TRUE(createDirectoryWithParents(folder / "config/fernwhistle"));
    // The file's app_secret is well formed but differs from kSecret, so the expectations below can
    // tell which source won.
    ASSERT_TRUE(
        writeFile(folder / "config/fernwhistle/settings.json",
                  std::string(R"({"server_url": "https://game.example:8443/", "api_key": ")") + kKey +
                      R"(", "app_secret": "0000000000000000000000000000000a", "facebook_api_key": "fb",
                                 "facebook_login_url": "http://127.0.0.1:8080/facebook/login?from=file",
                                 "data_dir": "/srv/fw"})"));
    // Server address and API key are left out here and can come only from the file. Its path is
    // not passed to the loader either, which has to find it through XDG_CONFIG_HOME.
    Environment environment = {{"HOME", "/home/player"},
                               {"XDG_CONFIG_HOME", folder / "config"},
                               {"FERNWHISTLE_APP_SECRET", kSecret}};

    const Settings settings = Settings::load(sourcesOf(environment));

    // The slash at the end of the address in the file is dropped, the port stays.
    EXPECT_EQ(settings.serverUrl, "https://game.example:8443");
    EXPECT_EQ(settings.apiKey, kKey);
    EXPECT_EQ(settings.appSecret, kSecret);
    EXPECT_EQ(settings.facebookApiKey, "fb");
    EXPECT_EQ(settings.facebookLoginUrl, "http://127.0.0.1:8080/facebook/login?from=file");
    // A data folder that is set outright is used as it stands, with no program folder added as in
    // the default.
    EXPECT_EQ(settings.dataDirectory, "/srv/fw");

    environment["FERNWHISTLE_FACEBOOK_LOGIN_URL"] = "https://login.example/dialog";
    EXPECT_EQ(Settings::load(sourcesOf(environment)).facebookLoginUrl, "https://login.example/dialog");
}

// One change to an environment that is otherwise accepted, and the text the error message must
// then contain.
struct BadCase {
    const char* variable;
    const char* value;  // nullptr: the variable is left out
    const char* named;
};
// Optional settings may be left out but not set to an empty text, as the Facebook rows show. Among
// the addresses, a port above 65535, a query and a user name are each refused, as are a missing
// host and a scheme such as ftp or file.
const BadCase kBadCases[] = {
    {"FERNWHISTLE_SERVER_URL", nullptr, "FERNWHISTLE_SERVER_URL"},
    {"FERNWHISTLE_SERVER_URL", "ftp://127.0.0.1", "FERNWHISTLE_SERVER_URL"},
    {"FERNWHISTLE_SERVER_URL", "http://", "FERNWHISTLE_SERVER_URL"},
    {"FERNWHISTLE_SERVER_URL", "http://host:99999", "FERNWHISTLE_SERVER_URL"},
    {"FERNWHISTLE_SERVER_URL", "http://host/api?x", "FERNWHISTLE_SERVER_URL"},
    {"FERNWHISTLE_SERVER_URL", "http://user@host", "FERNWHISTLE_SERVER_URL"},
    {"FERNWHISTLE_API_KEY", nullptr, "FERNWHISTLE_API_KEY"},
    {"FERNWHISTLE_API_KEY", "0123456789ABCDEF0123456789ABCDEF", "FERNWHISTLE_API_KEY"},
    {"FERNWHISTLE_API_KEY", "0123456789abcdef", "FERNWHISTLE_API_KEY"},
    {"FERNWHISTLE_APP_SECRET", nullptr, "FERNWHISTLE_APP_SECRET"},
    {"FERNWHISTLE_APP_SECRET", "0123456789abcdef0123456789abcdeg", "FERNWHISTLE_APP_SECRET"},
    {"FERNWHISTLE_APP_SECRET", "", "FERNWHISTLE_APP_SECRET"},
    {"FERNWHISTLE_FACEBOOK_APP_SECRET", "", "FERNWHISTLE_FACEBOOK_APP_SECRET"},
    {"FERNWHISTLE_FACEBOOK_LOGIN_URL", "", "FERNWHISTLE_FACEBOOK_LOGIN_URL"},
    {"FERNWHISTLE_FACEBOOK_LOGIN_URL", "file:///etc/passwd", "FERNWHISTLE_FACEBOOK_LOGIN_URL"},
    {"FERNWHISTLE_FACEBOOK_LOGIN_URL", "login.example/dialog", "FERNWHISTLE_FACEBOOK_LOGIN_URL"},
    {"FERNWHISTLE_FACEBOOK_LOGIN_URL", "http:///dialog", "FERNWHISTLE_FACEBOOK_LOGIN_URL"},
    {"FERNWHISTLE_DATA_DIR", "relative/folder", "FERNWHISTLE_DATA_DIR"},
};

TEST(Settings, MissingOrMalformedSettingIsNamedButItsValueNeverShown) {
    for (const BadCase& c : kBadCases) {
        Environment environment = complete();
        if (c.value == nullptr) {
            environment.erase(c.variable);
        } else {
            environment[c.variable] = c.value;
        }
        try {
            Settings::load(sourcesOf(environment));
            // Reached only when nothing was thrown. The failure is recorded and the loop goes on,
            // so one run reports every row that was wrongly accepted.
            ADD_FAILURE() << c.variable << " " << (c.value ? c.value : "(missing)") << " was accepted";
        } catch (const SettingsError& error) {
            const std::string message = error.what();
            EXPECT_NE(message.find(c.named), std::string::npos) << message;
            // An empty value has to be left out here: searching for an empty text succeeds at
            // position 0 of any message, so the check could never pass.
            if (c.value != nullptr && *c.value != '\0') {
                EXPECT_EQ(message.find(c.value), std::string::npos) << message;
            }
            // The valid key and secret must stay out of the message too, even when another setting
            // is at fault.
            for (const char* secret : {kKey, kSecret})
                EXPECT_EQ(message.find(secret), std::string::npos) << message;
        }
    }
}

TEST(Settings, DamagedFileStopsWithoutQuotingIt) {
    TemporaryFolder folder;
    // In the first file below the JSON breaks right at this value, where a message that quotes the
    // offending text would reveal it.
    const std::string secretish = "4444444444444444444444444444444x";
    const std::pair<const char*, std::string> kFiles[] = {
        {"not json", R"({"app_secret": )" + secretish},
        {"not an object", R"(["a"])"},
        {"not a text", R"({"facebook_api_key": 12})"},
    };
    for (const auto& [what, contents] : kFiles) {
        ASSERT_TRUE(writeFile(folder / "settings.json", contents));
        try {
            // The environment alone would be enough, so only the file can cause the error: a
            // damaged file is not passed over in favour of the environment.
            Settings::load(sourcesOf(complete(), folder / "settings.json"));
            ADD_FAILURE() << what << " was accepted";
        } catch (const SettingsError& error) {
            EXPECT_EQ(std::string(error.what()).find(secretish), std::string::npos) << error.what();
        }
    }
    // A file that was asked for by path must exist, even if no setting is needed from it.
    EXPECT_THROW(Settings::load(sourcesOf(complete(), folder / "absent.json")), SettingsError);
}

TEST(Settings, SettingsFileComesFromTheCommandLine) {
    const char* const withSpace[] = {"fernwhistle", "--settings", "/etc/fw.json"};
    const char* const withEquals[] = {"fernwhistle", "--settings=/etc/fw.json"};
    const char* const without[] = {"fernwhistle", "--settings"};
    EXPECT_EQ(Settings::settingsFileFromArguments(3, withSpace), "/etc/fw.json");
    EXPECT_EQ(Settings::settingsFileFromArguments(2, withEquals), "/etc/fw.json");
    // With no path after it, the option counts as not given.
    EXPECT_EQ(Settings::settingsFileFromArguments(2, without), std::nullopt);
}

}  // namespace
