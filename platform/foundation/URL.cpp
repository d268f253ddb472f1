/*
 * Splits an address into scheme, host, port, path and query, and decodes percent escapes into
 * UTF-8 text. Parsing narrows one view from the outside in: the scheme comes off the front, the
 * fragment and the query off the back, and an authority is split only after "//". What remains is
 * the path, still escaped, so a caller decodes it separately with `percentDecoded`. Both entry
 * points answer none rather than a partial result.
 */
#include "platform/foundation/URL.h"

#include <cctype>
#include <charconv>

namespace {

bool isSchemeCharacter(char c) {
    // The character tests are undefined for negative values, so a byte above 0x7F is made unsigned
    // first.
    return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.';
}

std::optional<std::string_view> schemeOf(std::string_view text) {
    const size_t colon = text.find(':');
    if (colon == 0 || colon == std::string_view::npos) return std::nullopt;
    // The colon is past index 0 here, so there is a first character to read. "a1+b:x" gives
    // "a1+b", while "1a:x" gives none.
    if (!std::isalpha(static_cast<unsigned char>(text[0]))) return std::nullopt;
    for (char c : text.substr(0, colon)) {
        if (!isSchemeCharacter(c)) return std::nullopt;
    }
    return text.substr(0, colon);
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Strict UTF-8: no overlong forms, no surrogates, nothing past U+10FFFF.
bool isUtf8(std::string_view bytes) {
    size_t i = 0;
    while (i < bytes.size()) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        size_t length = 0;
        uint32_t point = 0;
        if (lead < 0x80) {
            ++i;
            continue;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2;
            point = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            point = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            point = lead & 0x07;
        } else {
            return false;
        }
        if (i + length > bytes.size()) return false;
        for (size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(bytes[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            point = (point << 6) | (next & 0x3F);
        }
        // Indexed by sequence length; entries 0 and 1 are never reached. C0 80 has length 2 but
        // gives point 0, below 0x80, so it is refused; E2 82 AC gives 0x20AC, which passes.
        static constexpr uint32_t kSmallestOfLength[] = {0, 0, 0x80, 0x800, 0x10000};
        if (point < kSmallestOfLength[length] || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF))
            return false;
        i += length;
    }
    return true;
}

}  // namespace

std::optional<URL> URL::URLWithString(std::string_view text) {
    const auto scheme = schemeOf(text);
    if (!scheme) return std::nullopt;
    URL url;
    url.absoluteString_ = std::string(text);
    url.scheme_ = std::string(*scheme);
    std::string_view rest = text.substr(scheme->size() + 1);
    // The fragment goes before the query is looked for, so a "?" inside it starts no query:
    // "a:b#c?d" leaves just "b".
    if (const size_t hash = rest.find('#'); hash != std::string_view::npos) rest = rest.substr(0, hash);
    if (const size_t question = rest.find('?'); question != std::string_view::npos) {
        url.query_ = std::string(rest.substr(question + 1));
        rest = rest.substr(0, question);
    }
    if (rest.starts_with("//")) {
        rest.remove_prefix(2);
        const size_t slash = rest.find('/');
        std::string_view authority = rest.substr(0, slash);
        rest = slash == std::string_view::npos ? std::string_view("/") : rest.substr(slash);
        if (const size_t at = authority.rfind('@'); at != std::string_view::npos)
            authority.remove_prefix(at + 1);
        const size_t colon = authority.rfind(':');
        // A colon with "]" after it lies inside a bracketed host. "[::1]:80" gives port 80 and
        // host "[::1]"; "[::1]" alone gives no port.
        if (colon != std::string_view::npos && authority.find(']', colon) == std::string_view::npos) {
            const std::string_view digits = authority.substr(colon + 1);
            int port = 0;
            const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), port);
            // The text after the colon must be read to its end: "80x" and "70000" refuse the
            // address, while "host:" merely names no port.
            if (!digits.empty() &&
                (error != std::errc() || end != digits.data() + digits.size() || port > 65535))
                return std::nullopt;
            if (!digits.empty()) url.port_ = port;
            authority = authority.substr(0, colon);
        }
        if (authority.empty() && url.scheme_ != "file") return std::nullopt;
        url.host_ = std::string(authority);
    }
    url.path_ = std::string(rest);
    return url;
}

std::optional<std::string> URL::percentDecoded(std::string_view text) {
    std::string bytes;
    bytes.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            bytes += text[i];
            continue;
        }
        // An escape needs two characters after the "%". "%4" ends too soon; "%41" gives 4 * 16 + 1
        // = 65, the letter A.
        if (i + 2 >= text.size()) return std::nullopt;
        const int high = hexValue(text[i + 1]);
        const int low = hexValue(text[i + 2]);
        if (high < 0 || low < 0) return std::nullopt;
        bytes += static_cast<char>(high * 16 + low);
        i += 2;
    }
    // Checked on the whole result, because one character may be spread over several escapes, as in
    // "%C3%A9".
    if (!isUtf8(bytes)) return std::nullopt;
    return bytes;
}
