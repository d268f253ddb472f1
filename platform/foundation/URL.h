#pragma once
// An absolute address as the platform reads it: scheme, host, port, path and query, with the text it
// was made from kept as it was given.
#include <optional>
#include <string>
#include <string_view>

class URL {
public:
    // None when the text is no absolute address (no scheme, or an authority without a host).
    static std::optional<URL> URLWithString(std::string_view text);

    const std::string& absoluteString() const { return absoluteString_; }
    const std::string& scheme() const { return scheme_; }
    const std::string& host() const { return host_; }
    // None when the address names no port of its own.
    std::optional<int> port() const { return port_; }
    // Still percent-escaped, as written; "/" when the address has an authority and no path.
    const std::string& path() const { return path_; }
    // The part after "?", without the fragment; empty when there is none.
    const std::string& query() const { return query_; }

    // Percent escapes decoded as UTF-8 ("+" stays "+"). None when an escape is malformed or the bytes
    // it gives are no UTF-8 text.
    static std::optional<std::string> percentDecoded(std::string_view text);

private:
    URL() = default;

    std::string absoluteString_;
    std::string scheme_;
    std::string host_;
    std::optional<int> port_;
    std::string path_;
    std::string query_;
};
