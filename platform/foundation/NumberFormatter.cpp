/*
 * Formats whole numbers with their digits grouped, taking the separator and group sizes from a
 * locale or from the caller. The factories read the locale once and keep copies, so later
 * formatting depends on no locale state. Both public formatters turn the number into plain digits
 * and leave the separators to `grouped`.
 */
#include "platform/foundation/NumberFormatter.h"

#include <langinfo.h>
#include <locale.h>

#include <climits>
#include <cstdlib>

namespace {

// An empty variable counts as unset, so the search goes on to the next one.
const char* environmentLocale() {
    for (const char* variable : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && *value != '\0') return value;
    }
    return "C";
}

// The locale's grouping string: each byte a group size, CHAR_MAX ending the grouping, the last size
// repeating when the string simply ends.
std::vector<int> groupSizesOf(const char* grouping) {
    std::vector<int> sizes;
    for (const char* c = grouping; *c != '\0' && *c != CHAR_MAX && *c > 0; ++c) sizes.push_back(*c);
    return sizes;
}

}  // namespace

NumberFormatter NumberFormatter::decimalStyle() {
    return forLocale(environmentLocale());
}

NumberFormatter NumberFormatter::forLocale(const std::string& localeName) {
    NumberFormatter fallback(",", {3});
    locale_t locale = newlocale(LC_NUMERIC_MASK, localeName.c_str(), static_cast<locale_t>(0));
    if (locale == static_cast<locale_t>(0)) return fallback;
    // Both strings belong to the locale and must be copied before `freelocale`.
    std::string separator = nl_langinfo_l(THOUSANDS_SEP, locale);
    std::vector<int> sizes = groupSizesOf(nl_langinfo_l(GROUPING, locale));
    freelocale(locale);
    if (separator.empty() || sizes.empty()) return fallback;
    return NumberFormatter(std::move(separator), std::move(sizes));
}

NumberFormatter::NumberFormatter(std::string groupingSeparator, std::vector<int> groupSizes)
    : separator_(std::move(groupingSeparator)), groupSizes_(std::move(groupSizes)) {}

std::string NumberFormatter::stringFromUnsigned64(uint64_t value) const {
    return grouped(std::to_string(value));
}

std::string NumberFormatter::stringFromInt32(int32_t value) const {
    // Widened so that the smallest value can be negated: -2147483648 becomes "-2,147,483,648" with
    // groups of three.
    const int64_t wide = value;
    if (wide >= 0) return grouped(std::to_string(wide));
    std::string text = "-";
    text.append(grouped(std::to_string(-wide)));
    return text;
}

// Sizes must be positive, since each step has to move `end` to the left. With {3, 2}, "1234567"
// gives the starts 4, 2, 0; walked backwards they cut off "12" and "34" and leave "567", which
// makes "12,34,567".
std::string NumberFormatter::grouped(std::string digits) const {
    if (groupSizes_.empty()) return digits;
    // Where the groups start, counted from the right.
    std::vector<size_t> starts;
    size_t end = digits.size();
    for (size_t group = 0; end > 0; ++group) {
        const size_t size = static_cast<size_t>(groupSizes_[std::min(group, groupSizes_.size() - 1)]);
        end = end > size ? end - size : 0;
        starts.push_back(end);
    }
    std::string result;
    result.reserve(digits.size() + starts.size() * separator_.size());
    size_t from = 0;
    for (auto start = starts.rbegin(); start != starts.rend(); ++start) {
        // The leftmost start is 0 and must not put a separator before the first digit.
        if (*start > from) {
            result.append(digits, from, *start - from);
            result.append(separator_);
        }
        from = *start;
    }
    result.append(digits, from, std::string::npos);
    return result;
}
