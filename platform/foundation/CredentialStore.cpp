/*
 * Keeps named texts in one JSON object on disk. No copy stays in memory: each call reads the file
 * afresh, and a change writes the whole object back atomically.
 */
#include "platform/foundation/CredentialStore.h"

#include "platform/foundation/Files.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Settings.h"

namespace {

// A damaged or missing file holds nothing; the next write replaces it whole.
Json readEntries(const std::string& path) {
    const auto contents = readFile(path);
    if (!contents) return Json::object();
    // With exceptions turned off, a parse failure gives a discarded value, which is no object and
    // so counts as empty.
    Json entries = Json::parse(*contents, nullptr, false);
    return entries.is_object() ? entries : Json::object();
}

bool writeEntries(const std::string& directory, const std::string& path, const Json& entries) {
    return createDirectoryWithParents(directory) &&
           writeFileAtomically(path, entries.dump(), FileAccess::OwnerOnly);
}

}  // namespace

CredentialStore CredentialStore::standard() {
    return CredentialStore(Settings::current().dataDirectory);
}

// path_ is built from directory_, not from the moved-from parameter; this relies on directory_
// being declared first.
CredentialStore::CredentialStore(std::string dataDirectory)
    : directory_(std::move(dataDirectory)), path_(directory_ + "/credentials.json") {}

std::optional<std::string> CredentialStore::find(const std::string& name) const {
    const Json entries = readEntries(path_);
    const auto entry = entries.find(name);
    if (entry == entries.end() || !entry->is_string()) return std::nullopt;
    return entry->get<std::string>();
}

bool CredentialStore::store(const std::string& name, const std::string& value) {
    Json entries = readEntries(path_);
    entries[name] = value;
    return writeEntries(directory_, path_, entries);
}

bool CredentialStore::remove(const std::string& name) {
    Json entries = readEntries(path_);
    // Removing a name that is not there succeeds without touching the file.
    if (entries.erase(name) == 0) return true;
    return writeEntries(directory_, path_, entries);
}
