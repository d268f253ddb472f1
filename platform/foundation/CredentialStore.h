#pragma once
// A protected store for credentials (a session key and secret): a file in the data folder that only the
// owner may read, kept apart from the ordinary files the client writes. Values are texts by name.
#include <optional>
#include <string>

class CredentialStore {
public:
    // The store of the current settings' data folder.
    static CredentialStore standard();
    explicit CredentialStore(std::string dataDirectory);

    std::optional<std::string> find(const std::string& name) const;
    // Yes when the store was written.
    bool store(const std::string& name, const std::string& value);
    bool remove(const std::string& name);

    const std::string& path() const { return path_; }

private:
    std::string directory_;
    std::string path_;
};
