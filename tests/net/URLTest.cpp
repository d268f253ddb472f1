/*
 * Checks how address texts are split into parts, which texts are refused, how percent escapes are
 * decoded, and what a new request starts with. The address and decoding tests walk tables and name
 * the text in each failure. A text that can't be read gives an empty result, so the tests check
 * for that before they use the value.
 */
#include "platform/foundation/URL.h"

#include <gtest/gtest.h>

#include <optional>

#include "platform/foundation/URLRequest.h"

namespace {

// The port is none when the address doesn't name one; no default is filled in for the scheme.
struct AddressCase {
    const char* text;
    const char* scheme;
    const char* host;
    std::optional<int> port;
    const char* path;
    const char* query;
};
// A missing path reads as "/", and escapes in it stay as written. The user name and the fragment
// appear in none of the parts, but the full text keeps them. In the "local" address the word after
// the slashes is the host, with its capitals kept, and a file address may have an empty host.
const AddressCase kAddressCases[] = {
    {"http://127.0.0.1:8080/api", "http", "127.0.0.1", 8080, "/api", ""},
    {"http://example.com", "http", "example.com", std::nullopt, "/", ""},
    {"https://example.com/iphone/settings?sig=AB&api_key=k", "https", "example.com", std::nullopt,
     "/iphone/settings", "sig=AB&api_key=k"},
    {"http://user@example.com:81/a%20b?x=1#top", "http", "example.com", 81, "/a%20b", "x=1"},
    {"local://doJob?job_id=12&x=y", "local", "doJob", std::nullopt, "/", "job_id=12&x=y"},
    {"file:///resources/pictures/a.png", "file", "", std::nullopt, "/resources/pictures/a.png", ""},
};

TEST(URL, ReadsTheAddressPartsAndKeepsTheText) {
    for (const auto& c : kAddressCases) {
        const auto url = URL::URLWithString(c.text);
        // Stops the test on a refused address, since every line below dereferences the result.
        ASSERT_TRUE(url) << c.text;
        EXPECT_EQ(url->absoluteString(), c.text);
        EXPECT_EQ(url->scheme(), c.scheme) << c.text;
        EXPECT_EQ(url->host(), c.host) << c.text;
        EXPECT_EQ(url->port(), c.port) << c.text;
        EXPECT_EQ(url->path(), c.path) << c.text;
        EXPECT_EQ(url->query(), c.query) << c.text;
    }
}

TEST(URL, RefusesTextsThatAreNoAbsoluteAddress) {
    // Among the refused are a scheme that starts with a digit, an http address without a host, a
    // port above 65535 and one that isn't all digits.
    for (const char* text : {"", "/api", "example.com/api", "://host", "1http://host", "http://",
                             "http://host:99999/", "http://host:8x/"}) {
        EXPECT_FALSE(URL::URLWithString(text)) << text;
    }
}

struct DecodeCase {
    const char* text;
    std::optional<std::string> decoded;
};
// A plus sign stays a plus and is not read as a space. The decoded bytes must form valid UTF-8 as
// a whole: E2, 82 and AC together are one character, while a lone FF refuses the entire text.
const DecodeCase kDecodeCases[] = {
    {"plain", "plain"},
    {"a%20b", "a b"},
    {"a+b", "a+b"},
    {"Zo%C3%AB", "Zo\xC3\xAB"},
    {"%E2%82%AC%3d", "\xE2\x82\xAC="},
    {"", ""},
    {"%", std::nullopt},
    {"%4", std::nullopt},
    {"%zz", std::nullopt},
    {"%FF", std::nullopt},        // no UTF-8
    {"%C0%AF", std::nullopt},     // an overlong "/"
    {"%ED%A0%80", std::nullopt},  // a surrogate
};

TEST(URL, PercentEscapesDecodeAsUtf8) {
    for (const auto& c : kDecodeCases) EXPECT_EQ(URL::percentDecoded(c.text), c.decoded) << c.text;
}

TEST(URLRequest, HasThePlatformDefaultsAndCaseBlindHeaderFields) {
    URLRequest request(*URL::URLWithString("http://example.com/api"));
    EXPECT_EQ(request.HTTPMethod(), "GET");
    EXPECT_EQ(request.timeoutInterval(), 60);
    EXPECT_EQ(request.cachePolicy(), URLRequest::CachePolicy::UseProtocolCachePolicy);
    EXPECT_TRUE(request.HTTPBody().empty());

    request.setValue("text/plain", "Content-Type");
    request.setValue("multipart/form-data", "content-type");
    // A field that isn't set gives a null pointer, so this is checked before the value is read.
    ASSERT_NE(request.valueForHTTPHeaderField("CONTENT-TYPE"), nullptr);
    EXPECT_EQ(*request.valueForHTTPHeaderField("CONTENT-TYPE"), "multipart/form-data");
    // The second spelling replaced the value of the first instead of adding another field.
    EXPECT_EQ(request.allHTTPHeaderFields().size(), 1u);
    EXPECT_EQ(request.valueForHTTPHeaderField("Accept"), nullptr);
}

}  // namespace
