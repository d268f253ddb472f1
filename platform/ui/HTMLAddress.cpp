/*
 * Works on addresses as plain strings, leaning on litehtml only to resolve relative ones.
 * contentsOfFileURL goes through filePathOfURL for a decoded path, while formURLEncoded builds a
 * query that addressWithQuery can append as it stands. Scheme tests are case-sensitive and want
 * lower case.
 */
#include "HTMLAddress.h"

#include <litehtml/litehtml.h>
#include <litehtml/url.h>

#include <cctype>
#include <fstream>
#include <sstream>

namespace {

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string percentDecoded(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        // A "%" needs two hex digits after it; otherwise it stays as written, so "100%" and "%zz"
        // pass through. Each escape is decoded once: "%2541" gives "%41".
        if (text[i] == '%' && i + 2 < text.size()) {
            const int high = hexDigit(text[i + 1]), low = hexDigit(text[i + 2]);
            if (high >= 0 && low >= 0) {
                out += static_cast<char>(high * 16 + low);
                i += 2;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

void appendEncoded(std::string& out, const std::string& text) {
    static const char kHex[] = "0123456789ABCDEF";
    // Bytes are taken unsigned, as isalnum requires, and encoded singly: the two UTF-8 bytes of
    // "é" become "%C3%A9".
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '*' || c == '-' || c == '.' || c == '_') {
            out += static_cast<char>(c);
        } else if (c == ' ') {
            out += '+';
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
}

}  // namespace

std::string resolveHTMLAddress(const std::string& base, const std::string& reference) {
    if (base.empty()) return reference;
    std::string resolved = litehtml::resolve(litehtml::url(base), litehtml::url(reference)).string();
    // The resolver drops the empty host of a file URL; put it back so every file address has one form.
    if (resolved.rfind("file:/", 0) == 0 && resolved.rfind("file://", 0) != 0) resolved.insert(5, "//");
    return resolved;
}

std::optional<std::string> filePathOfURL(const std::string& url) {
    static const std::string kScheme = "file://";
    if (url.compare(0, kScheme.size(), kScheme) != 0) return std::nullopt;
    std::string path = url.substr(kScheme.size());
    // The query and fragment go before decoding, so an escaped "%3F" or "%23" in a file name
    // survives as part of the path.
    path = path.substr(0, path.find_first_of("?#"));
    // "file://localhost/..." names this machine, as "file:///..." does.
    if (!path.empty() && path[0] != '/')
        path = path.find('/') == std::string::npos ? "" : path.substr(path.find('/'));
    if (path.empty()) return std::nullopt;
    return percentDecoded(path);
}

bool isNetworkAddress(const std::string& url) {
    return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
}

std::optional<std::string> contentsOfFileURL(const std::string& url) {
    const auto path = filePathOfURL(url);
    if (!path) return std::nullopt;
    std::ifstream file(*path, std::ios::binary);
    if (!file) return std::nullopt;
    std::ostringstream bytes;
    // For an empty file this sets only the fail bit of bytes, so the answer is an empty string and
    // not nullopt.
    bytes << file.rdbuf();
    return bytes.str();
}

std::string formURLEncoded(const std::vector<std::pair<std::string, std::string>>& fields) {
    std::string out;
    for (const auto& [name, value] : fields) {
        // From the second field on, out holds at least an "=", so the "&" appears even after a
        // field with an empty name and value. ("q", "a b") and ("n", "1&2") give "q=a+b&n=1%262".
        if (!out.empty()) out += '&';
        appendEncoded(out, name);
        out += '=';
        appendEncoded(out, value);
    }
    return out;
}

std::string addressWithQuery(const std::string& address, const std::string& query) {
    // "page?x=1#top" with "y=2" gives "page?y=2"; an empty query still leaves the "?".
    return address.substr(0, address.find_first_of("?#")) + "?" + query;
}
