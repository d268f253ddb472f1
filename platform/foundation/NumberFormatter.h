#pragma once
// The decimal style of number formatting: whole numbers with their digits grouped the way the user's
// locale groups them ("1,234,567" in English, "1.234.567" in German).
#include <cstdint>
#include <string>
#include <vector>

class NumberFormatter {
public:
    // The grouping of the locale the program runs in (LC_ALL, LC_NUMERIC, LANG).
    static NumberFormatter decimalStyle();
    // The grouping of a named locale. A locale that groups nothing (C, POSIX) or is not installed gets
    // the phone's default, groups of three with ",", since money must stay readable there too.
    static NumberFormatter forLocale(const std::string& localeName);
    // Groups of `groupSizes` digits from the right, the last size repeating ({3} is the usual grouping;
    // {3, 2} groups lakhs and crores).
    NumberFormatter(std::string groupingSeparator, std::vector<int> groupSizes);

    std::string stringFromUnsigned64(uint64_t value) const;
    std::string stringFromInt32(int32_t value) const;

    const std::string& groupingSeparator() const { return separator_; }

private:
    std::string grouped(std::string digits) const;

    std::string separator_;
    std::vector<int> groupSizes_;
};
