/*
 * Pins down how text and JSON values become numbers and how JSON values become text. Reading takes
 * the leading number and ignores what follows, gives 0 when there is none, and stops at the
 * nearest limit instead of wrapping when the value does not fit.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "platform/foundation/Conversions.h"
#include "platform/foundation/Json.h"

namespace {

struct IntCase {
    const char* text;
    int32_t expected;
};
// Leading white space and one sign are accepted, and reading ends at the first character that is
// no digit: "1 2" gives 1. One past the limit, 2147483648, gives 2147483647.
const IntCase kIntValueCases[] = {
    {"12", 12},
    {"  -7", -7},
    {"+5", 5},
    {"12abc", 12},
    {"abc", 0},
    {"", 0},
    {"-", 0},
    {"\t\n 42", 42},
    {"1 2", 1},
    {"2147483647", INT32_MAX},
    {"2147483648", INT32_MAX},
    {"99999999999", INT32_MAX},
    {"-2147483648", INT32_MIN},
    {"-99999999999", INT32_MIN},
    {"3.9", 3},
    {"007", 7},
};

TEST(IntValue, ReadsTextTheWayThePlatformDoes) {
    // The wrapper picks the overload for text, since a Json can be made from a character pointer
    // as well.
    for (const auto& c : kIntValueCases) EXPECT_EQ(intValue(std::string_view(c.text)), c.expected) << c.text;
}

TEST(LongLongValue, ReadsSixtyFourBitsAndSaturates) {
    EXPECT_EQ(longLongValue(std::string_view("3000000000")), 3000000000LL);
    EXPECT_EQ(longLongValue(std::string_view("9223372036854775807")), INT64_MAX);
    EXPECT_EQ(longLongValue(std::string_view("9223372036854775808")), INT64_MAX);
    EXPECT_EQ(longLongValue(std::string_view("-9223372036854775808")), INT64_MIN);
    EXPECT_EQ(longLongValue(std::string_view("-99999999999999999999")), INT64_MIN);
}

// Fractions are cut towards zero, so -3.9 gives -3 and not -4. Text inside JSON follows the text
// rules, while null and arrays give 0, even an array with one number.
TEST(IntValue, OfJsonNumbersTruncatesAndSaturates) {
    EXPECT_EQ(intValue(Json(12)), 12);
    EXPECT_EQ(intValue(Json(3.9)), 3);
    EXPECT_EQ(intValue(Json(-3.9)), -3);
    EXPECT_EQ(intValue(Json(5000000000LL)), INT32_MAX);
    EXPECT_EQ(intValue(Json(-5000000000LL)), INT32_MIN);
    EXPECT_EQ(intValue(Json(1e300)), INT32_MAX);
    EXPECT_EQ(intValue(Json("  44 cats")), 44);
    EXPECT_EQ(intValue(Json()), 0);
    EXPECT_EQ(intValue(Json::array({1})), 0);
    // A plain cast of this unsigned value to a signed one would give -1.
    EXPECT_EQ(longLongValue(Json(18446744073709551615ULL)), INT64_MAX);
}

TEST(FloatValue, ReadsTheLeadingReal) {
    EXPECT_FLOAT_EQ(floatValue(std::string_view(" 1.5x")), 1.5f);
    EXPECT_FLOAT_EQ(floatValue(std::string_view("abc")), 0.0f);
    EXPECT_FLOAT_EQ(floatValue(Json(2)), 2.0f);
    EXPECT_FLOAT_EQ(floatValue(Json("-0.25")), -0.25f);
}

TEST(TextForm, WritesNumbersInDecimal) {
    EXPECT_EQ(textForm(Json("job.doJob")), "job.doJob");
    EXPECT_EQ(textForm(Json(12)), "12");
    EXPECT_EQ(textForm(Json(-3)), "-3");
    EXPECT_EQ(textForm(Json(18446744073709551615ULL)), "18446744073709551615");
    // A real number without a fraction is written without a decimal point.
    EXPECT_EQ(textForm(Json(2.0)), "2");
    EXPECT_EQ(textForm(Json(1.5)), "1.5");
}

// Counts neither bytes nor characters: the second text has five bytes but four units, and the
// four-byte character in the third takes two.
TEST(Utf16Length, CountsSurrogatePairsTwice) {
    EXPECT_EQ(utf16Length("abc"), 3u);
    EXPECT_EQ(utf16Length("caf\xC3\xA9"), 4u);
    EXPECT_EQ(utf16Length("\xF0\x9F\x90\xBE"), 2u);
}

}  // namespace
