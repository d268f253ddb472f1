/*
 * Builds the settings from two layers and checks each value before it is stored. A table drives
 * the work: `load` reads the settings file once, then for each row takes the raw value from the
 * environment or the file, passes it through the row's rule and writes it to the field the row
 * points at. A rejected value surfaces as a SettingsError that names the setting. One
 * mutex-guarded instance serves the whole program, loaded on first use unless one was installed
 * before.
 */
#include "platform/foundation/Settings.h"

#include <cstdlib>
#include <memory>
#include <mutex>
#include <string_view>

#include "platform/foundation/Files.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/URL.h"

namespace {

enum class Rule { ServerUrl, WebAddress, HexKey, Text, Folder };

// One setting. Exactly one of the two member pointers is set; `load` tests `field` and otherwise
// writes through `optionalField`, so a row with neither would dereference null.
struct SettingRow {
    const char* fileKey;
    const char* variable;
    bool required;
    Rule rule;
    std::optional<std::string> Settings::*optionalField;
    std::string Settings::*field;
};

// Rows are checked in this order, so the first faulty one is the one reported.
const SettingRow kSettingRows[] = {
    {"server_url", "FERNWHISTLE_SERVER_URL", true, Rule::ServerUrl, nullptr, &Settings::serverUrl},
    {"api_key", "FERNWHISTLE_API_KEY", true, Rule::HexKey, nullptr, &Settings::apiKey},
    {"app_secret", "FERNWHISTLE_APP_SECRET", true, Rule::HexKey, nullptr, &Settings::appSecret},
    {"facebook_api_key", "FERNWHISTLE_FACEBOOK_API_KEY", false, Rule::Text, &Settings::facebookApiKey,
     nullptr},
    {"facebook_app_secret", "FERNWHISTLE_FACEBOOK_APP_SECRET", false, Rule::Text,
     &Settings::facebookAppSecret, nullptr},
    {"facebook_login_url", "FERNWHISTLE_FACEBOOK_LOGIN_URL", false, Rule::WebAddress,
     &Settings::facebookLoginUrl, nullptr},
    {"data_dir", "FERNWHISTLE_DATA_DIR", false, Rule::Folder, nullptr, &Settings::dataDirectory},
};

std::string nameOf(const SettingRow& row) {
    return std::string("setting ") + row.variable + " (\"" + row.fileKey + "\")";
}

bool isLowerHex(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
bool isHostCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || isDigit(c) || c == '-' || c == '.';
}

bool isHexKey(std::string_view text) {
    if (text.size() != 32) return false;
    for (char c : text) {
        if (!isLowerHex(c)) return false;
    }
    return true;
}

bool isPort(std::string_view text) {
    // At most five digits keeps the number well inside int for `atoi`; 99999 gets this far and
    // fails the range below.
    if (text.empty() || text.size() > 5) return false;
    for (char c : text) {
        if (!isDigit(c)) return false;
    }
    const int port = std::atoi(std::string(text).c_str());
    return port >= 1 && port <= 65535;
}

bool isHost(std::string_view host) {
    // An IPv6 literal such as "[::1]" is checked for its characters, not its structure; "[]" is
    // too short and falls through to be refused below.
    if (host.size() > 2 && host.front() == '[' && host.back() == ']') {
        for (char c : host.substr(1, host.size() - 2)) {
            if (!isLowerHex(c) && !(c >= 'A' && c <= 'F') && c != ':' && c != '.') return false;
        }
        return true;
    }
    if (host.empty() || host.front() == '.' || host.front() == '-') return false;
    for (char c : host) {
        if (!isHostCharacter(c)) return false;
    }
    return true;
}

// "http://host", "https://host:port"; a single trailing "/" is tolerated and dropped, since the client
// appends the paths of the server itself.
std::optional<std::string> normalisedServerUrl(std::string_view url) {
    std::string_view rest;
    if (url.starts_with("http://")) {
        rest = url.substr(7);
    } else if (url.starts_with("https://")) {
        rest = url.substr(8);
    } else {
        return std::nullopt;
    }
    if (rest.ends_with('/')) rest.remove_suffix(1);
    const size_t closing = rest.rfind(']');
    const size_t colon = rest.rfind(':');
    std::string_view host = rest;
    // A colon inside brackets belongs to the address. In "[::1]:8080" the last colon, at 5, lies
    // past the bracket at 4 and starts the port; in "[::1]" it is at 2, so there is no port.
    if (colon != std::string_view::npos && (closing == std::string_view::npos || colon > closing)) {
        if (!isPort(rest.substr(colon + 1))) return std::nullopt;
        host = rest.substr(0, colon);
    }
    // Without a port, a path is refused here, as "/" is not a host character.
    if (!isHost(host)) return std::nullopt;
    return std::string(url.substr(0, url.size() - (url.ends_with('/') ? 1 : 0)));
}

// A page's address: http or https, with a host; a path and a query may follow.
bool isWebAddress(std::string_view text) {
    if (!text.starts_with("http://") && !text.starts_with("https://")) return false;
    const auto url = URL::URLWithString(text);
    return url && !url->host().empty() && text.find_first_of(" \t\r\n") == std::string_view::npos;
}

std::string fromHome(const Settings::Sources& sources, const char* xdgVariable, const char* homeRelative) {
    // A relative XDG path is passed over as if unset.
    if (auto xdg = sources.environment(xdgVariable); xdg && xdg->starts_with('/'))
        return *xdg + "/fernwhistle";
    auto home = sources.environment("HOME");
    if (!home || home->empty()) {
        throw SettingsError(std::string("cannot find the home folder: set HOME or ") + xdgVariable);
    }
    return *home + "/" + homeRelative + "/fernwhistle";
}

Json readSettingsFile(const Settings::Sources& sources) {
    const bool named = sources.settingsFile.has_value();
    const std::string path =
        named ? *sources.settingsFile : fromHome(sources, "XDG_CONFIG_HOME", ".config") + "/settings.json";
    const auto contents = readFile(path);
    if (!contents) {
        // Absence is forgiven for the default file alone; one that exists but cannot be read still
        // stops the load.
        if (!named && !fileExists(path)) return Json::object();
        throw SettingsError("cannot read the settings file " + path);
    }
    // The parser's own message quotes the text it stopped at, which may be a secret: say only where.
    Json parsed = Json::parse(*contents, nullptr, false);
    if (parsed.is_discarded()) throw SettingsError("the settings file " + path + " is not valid JSON");
    if (!parsed.is_object()) throw SettingsError("the settings file " + path + " must hold a JSON object");
    return parsed;
}

std::optional<std::string> rawValue(const SettingRow& row, const Settings::Sources& sources,
                                    const Json& file) {
    // A variable that is set but empty still wins over the file and then has to pass the rule, so
    // an empty FERNWHISTLE_DATA_DIR is an error and does not bring back the default.
    if (auto fromEnvironment = sources.environment(row.variable)) return fromEnvironment;
    const auto entry = file.find(row.fileKey);
    // A JSON null counts as leaving the setting out.
    if (entry == file.end() || entry->is_null()) return std::nullopt;
    if (!entry->is_string()) throw SettingsError(nameOf(row) + " must be a text");
    return entry->get<std::string>();
}

// Gives the value to store or throws. The server address alone may change, losing a trailing
// slash; the others come back as given.
std::string checked(const SettingRow& row, const std::string& value) {
    switch (row.rule) {
        case Rule::ServerUrl:
            if (auto url = normalisedServerUrl(value)) return *url;
            throw SettingsError(nameOf(row) +
                                " must be an http or https address: a host and an optional port");
        case Rule::WebAddress:
            if (isWebAddress(value)) return value;
            throw SettingsError(nameOf(row) + " must be an http or https address");
        case Rule::HexKey:
            if (isHexKey(value)) return value;
            throw SettingsError(nameOf(row) + " must be 32 lowercase hexadecimal characters");
        case Rule::Folder:
            if (value.starts_with('/')) return value;
            throw SettingsError(nameOf(row) + " must be an absolute path");
        case Rule::Text:
            if (!value.empty()) return value;
            throw SettingsError(nameOf(row) + " must not be empty");
    }
    return value;
}

// The mutex covers installing and replacing the pointer, not later use of a reference that
// `current` handed out.
struct CurrentSettings {
    std::mutex mutex;
    std::unique_ptr<Settings> settings;
};

CurrentSettings& currentSettings() {
    static CurrentSettings current;
    return current;
}

}  // namespace

// An unset variable and one set to empty text stay distinct, which `rawValue` relies on.
std::optional<std::string> Settings::processEnvironment(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr) return std::nullopt;
    return std::string(value);
}

std::optional<std::string> Settings::settingsFileFromArguments(int argc, const char* const* argv) {
    constexpr std::string_view option = "--settings";
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == option && i + 1 < argc) return std::string(argv[i + 1]);
        if (argument.starts_with("--settings=")) return std::string(argument.substr(option.size() + 1));
    }
    return std::nullopt;
}

Settings Settings::load(const Sources& sources) {
    const Json file = readSettingsFile(sources);
    Settings settings;
    for (const SettingRow& row : kSettingRows) {
        const auto value = rawValue(row, sources, file);
        if (!value) {
            if (row.required) throw SettingsError(nameOf(row) + " is missing");
            continue;
        }
        if (row.field != nullptr) {
            settings.*row.field = checked(row, *value);
        } else {
            settings.*row.optionalField = checked(row, *value);
        }
    }
    // The folder rule refuses empty text, so empty means no source gave a folder. The home folder
    // is looked up only then, so a given folder spares this need for HOME.
    if (settings.dataDirectory.empty())
        settings.dataDirectory = fromHome(sources, "XDG_DATA_HOME", ".local/share");
    return settings;
}

const Settings& Settings::current() {
    CurrentSettings& current = currentSettings();
    std::lock_guard lock(current.mutex);
    if (!current.settings) {
        // If `load` throws, nothing is stored and the next call tries again. Loading under the
        // lock keeps two first callers from both reading the file.
        current.settings = std::make_unique<Settings>(load({std::nullopt, &Settings::processEnvironment}));
    }
    return *current.settings;
}

// The values are installed as given; the rules run in `load`, not here.
void Settings::setCurrent(Settings settings) {
    CurrentSettings& current = currentSettings();
    std::lock_guard lock(current.mutex);
    current.settings = std::make_unique<Settings>(std::move(settings));
}

void Settings::resetCurrent() {
    CurrentSettings& current = currentSettings();
    std::lock_guard lock(current.mutex);
    current.settings.reset();
}
