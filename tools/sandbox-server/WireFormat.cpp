/*
 * Decodes the multipart form a client posts and computes the signature over its fields. boundaryOf
 * takes the separator from the content type, parseMultipart cuts the body at it into a map of
 * names and values, and signatureOf joins such a map with a secret and hashes the result. The
 * functions keep no state, and malformed input gives an empty optional instead of an exception.
 */
#include "WireFormat.h"

#include <openssl/evp.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace sandbox {
namespace {

std::string md5UpperHex(std::string_view bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    EVP_DigestInit_ex(context.get(), EVP_md5(), nullptr);
    EVP_DigestUpdate(context.get(), bytes.data(), bytes.size());
    EVP_DigestFinal_ex(context.get(), digest, &length);
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string text;
    // High half first, so byte 0xAF becomes "AF"; the 16 bytes of an MD5 digest give 32
    // characters.
    for (unsigned int i = 0; i < length; ++i) {
        text.push_back(kHex[digest[i] >> 4]);
        text.push_back(kHex[digest[i] & 0x0F]);
    }
    return text;
}

char lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Folding to lower case also decides where '_' goes: 0x5F is below 'a' (0x61) but above 'Z'
// (0x5A), so "a_b" sorts before "ab". Folding to upper case would reverse that and change
// signatures.
bool lessCaseInsensitive(const std::string& a, const std::string& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [](char x, char y) { return lower(x) < lower(y); });
}

// The name of a part from its "Content-Disposition: form-data; name="..."" header.
std::optional<std::string> partName(std::string_view headers) {
    constexpr std::string_view kName = "name=\"";
    const size_t at = headers.find(kName);
    if (at == std::string_view::npos) return std::nullopt;
    const size_t begin = at + kName.size();
    const size_t end = headers.find('"', begin);
    if (end == std::string_view::npos) return std::nullopt;
    return std::string(headers.substr(begin, end - begin));
}

}  // namespace

std::optional<std::string> boundaryOf(std::string_view contentType) {
    if (contentType.substr(0, 19) != "multipart/form-data") return std::nullopt;
    const size_t at = contentType.find("boundary=");
    if (at == std::string_view::npos) return std::nullopt;
    // Takes all that follows "boundary=" (9 characters), so the boundary has to be the last
    // parameter.
    std::string boundary(contentType.substr(at + 9));
    if (boundary.size() >= 2 && boundary.front() == '"' && boundary.back() == '"') {
        boundary = boundary.substr(1, boundary.size() - 2);
    }
    if (boundary.empty()) return std::nullopt;
    return boundary;
}

std::optional<Params> parseMultipart(std::string_view body, std::string_view boundary) {
    const std::string delimiter = "--" + std::string(boundary);
    Params fields;
    size_t at = body.find(delimiter);
    if (at == std::string_view::npos) return std::nullopt;
    for (;;) {
        size_t partStart = at + delimiter.size();
        if (body.substr(partStart, 2) == "--") break;  // a closing delimiter
        if (body.substr(partStart, 2) != "\r\n") return std::nullopt;
        partStart += 2;
        // The line break before a delimiter belongs to the delimiter, so searching for both
        // together keeps it out of the value.
        const size_t next = body.find("\r\n" + delimiter, partStart);
        if (next == std::string_view::npos) {
            // Nothing after the last delimiter but its line break: the end of the form.
            if (partStart >= body.size()) break;
            return std::nullopt;
        }
        const std::string_view part = body.substr(partStart, next - partStart);
        const size_t headersEnd = part.find("\r\n\r\n");
        if (headersEnd == std::string_view::npos) return std::nullopt;
        auto name = partName(part.substr(0, headersEnd));
        if (!name) return std::nullopt;
        // Skips the four characters of the blank line after the headers. A repeated name keeps its
        // last value.
        fields[*name] = std::string(part.substr(headersEnd + 4));
        // Steps over the line break only, so `at` is on the delimiter that ended this part and
        // opens the next.
        at = next + 2;
    }
    return fields;
}

std::string signatureOf(const Params& params, std::string_view secret) {
    std::vector<std::string> names;
    for (const auto& [name, value] : params) {
        if (name != "sig") names.push_back(name);
    }
    // The map orders by byte, with 'Z' before 'a', so the names are sorted again. With A=1, b=2
    // and secret "s" the hashed text is "A=1b=2s", with nothing between the pairs.
    std::sort(names.begin(), names.end(), lessCaseInsensitive);
    std::string text;
    for (const auto& name : names) text += name + "=" + params.at(name);
    text += secret;
    return md5UpperHex(text);
}

}  // namespace sandbox
