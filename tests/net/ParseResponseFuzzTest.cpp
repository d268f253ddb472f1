// Random bytes and mangled answers for the answer parser: it must give an object or null, and never
// crash, hang or leak, whatever the server sends.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "RestClient.h"
#include "platform/foundation/Json.h"

namespace {

// Starting points close to real input, so that mangling reaches deeper into the parser than random
// bytes would: nested values with an escape, an error answer, a bare nested array and raw UTF-8.
// The array is valid JSON but no object, so the parser must give null for it.
const char* const kSeeds[] = {
    R"({"response":1,"animal":{"name":"Zo\u00eb","hp":"12","items":[1,2.5,null,true]}})",
    R"({"response":5,"response_message":"Not enough energy"})",
    "[[[[[[[[[[]]]]]]]]]]",
    "{\"name\":\"Zo\xC3\xAB\"}",
};

// Makes 1 to 8 edits on its own copy of the text, each of which replaces, removes or inserts one
// byte. The position is drawn anew from the current length because edits change it. The loop stops
// once the text is empty, where size() - 1 would wrap round to a huge number.
std::string mangled(std::mt19937& random, std::string text) {
    std::uniform_int_distribution<int> byte(0, 255);
    const int edits = std::uniform_int_distribution<int>(1, 8)(random);
    for (int i = 0; i < edits && !text.empty(); ++i) {
        const size_t at = std::uniform_int_distribution<size_t>(0, text.size() - 1)(random);
        switch (random() % 3) {
            case 0:
                text[at] = static_cast<char>(byte(random));
                break;
            case 1:
                text.erase(at, 1);
                break;
            default:
                text.insert(at, 1, static_cast<char>(byte(random)));
                break;
        }
    }
    return text;
}

std::string randomBytes(std::mt19937& random) {
    // Length 0 is in the range, so empty input is covered as well.
    std::string text(std::uniform_int_distribution<size_t>(0, 64)(random), '\0');
    for (char& c : text) c = static_cast<char>(random() % 256);
    return text;
}

void expectObjectOrNull(const std::string& bytes) {
    const Json parsed = RestClient::parseResponse(bytes);
    // PrintToString escapes unprintable bytes, so a failing input can be copied from the log.
    EXPECT_TRUE(parsed.is_object() || parsed.is_null()) << testing::PrintToString(bytes);
}

TEST(ParseResponseFuzz, AnyBytesGiveAnObjectOrNothing) {
    // The fixed seed repeats the same inputs on each run with the same standard library, so a
    // failure can be reproduced.
    std::mt19937 random(20261219);
    // Four mangled seeds and one random text per round make 15000 inputs.
    for (int round = 0; round < 3000; ++round) {
        for (const char* seed : kSeeds) expectObjectOrNull(mangled(random, seed));
        expectObjectOrNull(randomBytes(random));
    }
}

TEST(ParseResponseFuzz, AnswersNestedBeyondReasonAreRefusedAndShallowOnesRead) {
    // A depth of 2 gives {"response":1,"a":[[]]}, which is well formed, so only its depth can be a
    // reason to refuse it.
    const auto nested = [](size_t depth) {
        return "{\"response\":1,\"a\":" + std::string(depth, '[') + std::string(depth, ']') + "}";
    };
    // Together with the loop below this places the limit between 100 and 1000 levels without
    // fixing its exact value.
    EXPECT_TRUE(RestClient::parseResponse(nested(100)).is_object());
    // Brackets inside texts are no nesting.
    EXPECT_TRUE(RestClient::parseResponse("{\"a\":\"" + std::string(5000, '[') + "\\\"\"}").is_object());
    for (const size_t depth : {1000u, 100000u}) {
        EXPECT_TRUE(RestClient::parseResponse(nested(depth)).is_null()) << depth;
        // Unclosed brackets are invalid at any depth; what counts here is that 100000 of them end
        // in null rather than in an exhausted stack.
        EXPECT_TRUE(RestClient::parseResponse(std::string(depth, '[')).is_null()) << depth;
    }
}

}  // namespace
