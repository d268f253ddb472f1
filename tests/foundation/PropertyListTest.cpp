/*
 * Feeds property lists in the XML and binary forms to propertyListDictionary and compares the Json
 * that comes out, and writes binary lists with binaryPropertyList to read them back. Both
 * functions answer input they refuse with an empty optional, so the tests compare with nullopt
 * instead of expecting an exception. The fuzz test at the end damages the XML text and a freshly
 * written binary list, and asks only that the reader returns an object or nothing.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>

#include "platform/foundation/Json.h"
#include "platform/foundation/PropertyList.h"

namespace {

// Also a seed of the fuzz test below, so an entry added here is damaged there too.
const char* const kXmlList = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
    <key>sound</key><string>1</string>
    <key>call_id</key><integer>-42</integer>
    <key>ratio</key><real>0.5</real>
    <key>on</key><true/>
    <key>list</key><array><string>a</string><integer>2</integer></array>
    <key>blob</key><data>AAEC</data>
    <key>when</key><date>2001-01-01T00:01:40Z</date>
</dict>
</plist>
)";

TEST(PropertyList, ReadsXml) {
    const auto read = propertyListDictionary(kXmlList);
    ASSERT_TRUE(read.has_value());
    const Json& list = *read;
    EXPECT_EQ(list["sound"], "1");
    EXPECT_EQ(list["call_id"], -42);
    EXPECT_EQ(list["ratio"], 0.5);
    EXPECT_EQ(list["on"], true);
    EXPECT_EQ(list["list"], Json::parse(R"(["a", 2])"));
    EXPECT_EQ(list["blob"], Json::binary({0, 1, 2}));
    // Dates read as seconds since 1970: 100 s after 2001-01-01.
    EXPECT_DOUBLE_EQ(list["when"].get<double>(), 978307300.0);
}

TEST(PropertyList, BinaryRoundTripKeepsEveryKindOfValue) {
    const Json original = {
        {"username", ""},
        {"user_id", "1234"},
        {"call_id", 1700000000},
        {"negative", -7},
        {"big", INT64_MAX},
        {"real", 2.25},
        {"flag", false},
        {"nested", {{"list", {1, "two", 3.5, true}}, {"empty", Json::object()}}},
        {"bytes", Json::binary({0xff, 0x00, 0x10})},
        {"unicode", "Pfötchen 🐾"},
    };
    const auto bytes = binaryPropertyList(original);
    ASSERT_TRUE(bytes.has_value());
    EXPECT_EQ(bytes->substr(0, 8), "bplist00");

    EXPECT_EQ(propertyListDictionary(*bytes), original);
}

TEST(PropertyList, OnlyADictionaryAtTheTopIsAList) {
    // The first two are well-formed lists with an array or a text at the top; the other three
    // cannot be read as lists at all, one of them despite its binary signature.
    const char* const kNotDictionaries[] = {
        R"(<?xml version="1.0"?><plist version="1.0"><array><string>a</string></array></plist>)",
        R"(<?xml version="1.0"?><plist version="1.0"><string>a</string></plist>)",
        "not a property list at all",
        "bplist00 but broken",
        "",
    };
    for (const char* bytes : kNotDictionaries)
        EXPECT_EQ(propertyListDictionary(bytes), std::nullopt) << bytes;
    EXPECT_EQ(binaryPropertyList(Json::array({1})), std::nullopt);
    EXPECT_EQ(binaryPropertyList(Json("text")), std::nullopt);
}

TEST(PropertyList, ValuesWithoutAPropertyListFormAreRefused) {
    // One null refuses the whole list, however deep it sits: in the second case it is in an array
    // inside a nested dictionary.
    EXPECT_EQ(binaryPropertyList({{"none", nullptr}}), std::nullopt);
    EXPECT_EQ(binaryPropertyList({{"deep", {{"list", {1, nullptr}}}}}), std::nullopt);
    // Integers must fit 64 signed bits: INT64_MAX survives the round trip above, UINT64_MAX does
    // not.
    EXPECT_EQ(binaryPropertyList({{"huge", UINT64_MAX}}), std::nullopt);
    EXPECT_TRUE(binaryPropertyList(Json::object()).has_value());
}

// A zero byte inside a key is legal in the binary form; it must neither stop the program nor cut the key.
TEST(PropertyList, ZeroBytesInsideKeysAndTextsAreKept) {
    // The list is written with ordinary letters and patched afterwards. Replacing one byte by
    // another keeps every length and offset in the binary form valid.
    std::string bytes = *binaryPropertyList({{"xy", "pq"}});
    bytes[bytes.find("xy")] = '\0';
    bytes[bytes.find("pq")] = '\0';

    const auto read = propertyListDictionary(bytes);

    ASSERT_TRUE(read.has_value());
    // The explicit length is needed: a string built from the bare literal would end at its leading
    // zero byte and be empty.
    EXPECT_EQ(*read, Json({{std::string("\0y", 2), std::string("\0q", 2)}}));
}

// Damaged files must read as "no list", never crash: random bytes, and real lists with bytes flipped.
TEST(PropertyListFuzz, DamagedInputNeverBreaksTheReader) {
    // The fixed seed gives the same damage on each run, so a failing round can be repeated.
    std::mt19937 random(20261219);
    const std::string binary =
        *binaryPropertyList({{"sound", "1"}, {"n", 12}, {"list", {1, 2.5, "x"}}, {"d", {{"k", true}}}});
    const std::string seeds[] = {binary, kXmlList};
    for (int round = 0; round < 20000; ++round) {
        // Even rounds damage the binary list, odd rounds the XML one.
        std::string bytes = seeds[round % 2];
        const int flips = 1 + static_cast<int>(random() % 8);
        for (int i = 0; i < flips; ++i) bytes[random() % bytes.size()] = static_cast<char>(random());
        // Every fifth round also cuts the list, possibly to nothing. Both forms get their share:
        // round 0 cuts the binary list, round 5 the XML.
        if (round % 5 == 0) bytes.resize(random() % bytes.size());
        const auto read = propertyListDictionary(bytes);
        if (read) {
            EXPECT_TRUE(read->is_object());
        }
    }
    for (int round = 0; round < 1000; ++round) {
        std::string bytes(random() % 64, '\0');
        for (char& c : bytes) c = static_cast<char>(random());
        // Pure noise would hardly ever begin with the binary signature, so half of the rounds are
        // given it.
        if (round % 2 == 0) bytes.insert(0, "bplist00");
        (void)propertyListDictionary(bytes);
    }
}

}  // namespace
