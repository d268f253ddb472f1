/*
 * Checks how numbers are written with grouped digits, and how the random source can be replaced in
 * tests. A formatter takes its separator and group sizes directly or from a locale name.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/foundation/NumberFormatter.h"
#include "platform/foundation/Random.h"

namespace {

struct Case {
    uint64_t value;
    const char* expected;
};

TEST(NumberFormatter, GroupsUnsignedDigitsInThrees) {
    const NumberFormatter formatter(",", {3});
    const Case kCases[] = {{0, "0"},
                           {999, "999"},
                           {1000, "1,000"},
                           {1234567, "1,234,567"},
                           {UINT64_MAX, "18,446,744,073,709,551,615"}};
    for (const Case& c : kCases) EXPECT_EQ(formatter.stringFromUnsigned64(c.value), c.expected) << c.value;
}

// The sign is no digit and takes no place in a group, so -999 gets no separator. The magnitude of
// INT32_MIN does not fit in 32 signed bits, so it cannot simply be negated in that type.
TEST(NumberFormatter, SignedValuesKeepTheSignOutsideTheGroups) {
    const NumberFormatter formatter(".", {3});
    EXPECT_EQ(formatter.stringFromInt32(-1000), "-1.000");
    EXPECT_EQ(formatter.stringFromInt32(-999), "-999");
    EXPECT_EQ(formatter.stringFromInt32(INT32_MIN), "-2.147.483.648");
    EXPECT_EQ(formatter.stringFromInt32(INT32_MAX), "2.147.483.647");
}

TEST(NumberFormatter, UnevenGroupsRepeatTheLastSize) {
    const NumberFormatter formatter(",", {3, 2});
    // Groups are taken from the right: 890 first, then 67, 45 and 23 in twos, and the 1 is left
    // over.
    EXPECT_EQ(formatter.stringFromUnsigned64(1234567890), "1,23,45,67,890");
    // An empty list of sizes means no grouping at all.
    EXPECT_EQ(NumberFormatter(" ", {}).stringFromUnsigned64(1234567), "1234567");
}

TEST(NumberFormatter, LocalesWithoutGroupingFallBackToThePhoneDefault) {
    for (const char* locale : {"C", "POSIX", "xx_NOWHERE.UTF-8"}) {
        EXPECT_EQ(NumberFormatter::forLocale(locale).stringFromUnsigned64(1234567), "1,234,567") << locale;
    }
}

TEST(Random, TestSourceDecidesAndResetReturnsToTheClock) {
    std::vector<uint32_t> values = {7, 0x80000005u, 12};
    size_t next = 0;
    // The source reads local variables by reference, so it must be reset before the test ends.
    Random::setSourceForTesting([&] { return values[next++ % values.size()]; });
    EXPECT_EQ(Random::next(), 7u);
    // The top bit is dropped, which turns 0x80000005 into 5.
    EXPECT_EQ(Random::next(), 5u);
    // The next value is 12, and its remainder by 10 is 2. A bound of 0 gives 0 instead of dividing
    // by it.
    EXPECT_EQ(Random::below(10), 2u);
    EXPECT_EQ(Random::below(0), 0u);
    Random::reset();
    EXPECT_LT(Random::next(), 0x80000000u);
}

}  // namespace
