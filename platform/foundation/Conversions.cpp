/*
 * Converts between texts, JSON values and numbers without reporting errors: unreadable input gives
 * 0 and integers out of range stop at the type's bounds. The integer overloads share templates, so
 * 32 and 64 bits follow the same rules; readInteger takes texts and integerOf takes JSON values,
 * handing texts back to readInteger and reals to saturate. Both overloads for reals read their
 * texts through readReal. No state is kept between calls.
 */
#include "platform/foundation/Conversions.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "platform/foundation/Json.h"

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

template <class Int>
Int readInteger(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && isBlank(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    // Accumulate as a negative number so that the most negative value fits.
    constexpr Int lowest = std::numeric_limits<Int>::min();
    Int value = 0;
    bool saturated = false;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        const Int digit = text[i] - '0';
        if (saturated) continue;
        // Tests whether the next step would fall below `lowest`, without computing it. For 32 bits
        // and value -214748364, digit 8 gives the bound -214748364 and is taken, reaching exactly
        // -2147483648; digit 9 gives -214748363, so the number saturates.
        if (value < (lowest + digit) / 10) {
            saturated = true;
            continue;
        }
        value = value * 10 - digit;
    }
    if (saturated) return negative ? lowest : std::numeric_limits<Int>::max();
    if (negative) return value;
    // The lowest value has no positive counterpart, so an unsigned-looking "2147483648" gives
    // 2147483647 as an int32_t.
    return value == lowest ? std::numeric_limits<Int>::max() : static_cast<Int>(-value);
}

template <class Int>
Int saturate(double value) {
    // NaN fails both comparisons below, and casting it to an integer is undefined.
    if (std::isnan(value)) return 0;
    // For 64 bits the maximum rounds up to 2^63 as a double, so the test needs >=: 2^63 itself
    // must not reach the cast.
    if (value >= static_cast<double>(std::numeric_limits<Int>::max())) return std::numeric_limits<Int>::max();
    if (value <= static_cast<double>(std::numeric_limits<Int>::min())) return std::numeric_limits<Int>::min();
    return static_cast<Int>(value);
}

template <class Int>
Int integerOf(const Json& value) {
    switch (value.type()) {
        case Json::value_t::string: return readInteger<Int>(value.get_ref<const std::string&>());
        case Json::value_t::number_integer: {
            const int64_t n = value.get<int64_t>();
            // The bounds are tested in 64 bits, before narrowing, so that 2^32 gives the 32-bit
            // maximum and not 0.
            if (n > static_cast<int64_t>(std::numeric_limits<Int>::max())) return std::numeric_limits<Int>::max();
            if (n < static_cast<int64_t>(std::numeric_limits<Int>::min())) return std::numeric_limits<Int>::min();
            return static_cast<Int>(n);
        }
        // Kept apart from the signed case because values above the int64_t maximum would turn
        // negative there; no lower bound is needed.
        case Json::value_t::number_unsigned: {
            const uint64_t n = value.get<uint64_t>();
            if (n > static_cast<uint64_t>(std::numeric_limits<Int>::max())) return std::numeric_limits<Int>::max();
            return static_cast<Int>(n);
        }
        case Json::value_t::number_float: return saturate<Int>(value.get<double>());
        case Json::value_t::boolean: return value.get<bool>() ? 1 : 0;
        default: return 0;
    }
}

// The longest leading part of the text that reads as a decimal real (after blanks); 0 when none.
double readReal(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && isBlank(text[i])) ++i;
    // strtod needs a terminating zero, which a string_view does not promise, so the rest of the
    // text is copied.
    std::string part(text.substr(i));
    const char* begin = part.c_str();
    char* end = nullptr;
    const double value = std::strtod(begin, &end);
    if (end == begin) return 0.0;
    return value;
}

}  // namespace

int32_t intValue(std::string_view text) { return readInteger<int32_t>(text); }
int64_t longLongValue(std::string_view text) { return readInteger<int64_t>(text); }
float floatValue(std::string_view text) { return static_cast<float>(readReal(text)); }
double doubleValue(std::string_view text) { return readReal(text); }

int32_t intValue(const Json& value) { return integerOf<int32_t>(value); }
int64_t longLongValue(const Json& value) { return integerOf<int64_t>(value); }

double doubleValue(const Json& value) {
    switch (value.type()) {
        case Json::value_t::string: return readReal(value.get_ref<const std::string&>());
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
        case Json::value_t::number_float: return value.get<double>();
        case Json::value_t::boolean: return value.get<bool>() ? 1.0 : 0.0;
        default: return 0.0;
    }
}
float floatValue(const Json& value) { return static_cast<float>(doubleValue(value)); }

std::string textForm(const Json& value) {
    switch (value.type()) {
        case Json::value_t::string: return value.get<std::string>();
        case Json::value_t::number_integer: return std::to_string(value.get<int64_t>());
        case Json::value_t::number_unsigned: return std::to_string(value.get<uint64_t>());
        case Json::value_t::number_float: {
            const double d = value.get<double>();
            // Whole numbers print without a point or exponent: 2.0 gives "2". The limit keeps the
            // cast well within int64_t; from 1e15 on the shortest form is used, so 1e15 itself
            // gives "1e+15".
            if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 1e15) {
                return std::to_string(static_cast<int64_t>(d));
            }
            char buffer[64];
            const auto result = std::to_chars(buffer, buffer + sizeof buffer, d);
            // to_chars writes no terminating zero; result.ptr marks the end.
            return std::string(buffer, result.ptr);
        }
        case Json::value_t::boolean: return value.get<bool>() ? "1" : "0";
        case Json::value_t::null: return "<null>";
        // dump() throws when a text inside is not valid UTF-8.
        default: return value.dump();
    }
}

std::string formatUnsigned(uint64_t value) { return std::to_string(value); }
std::string formatInt(int64_t value) { return std::to_string(value); }
std::string formatRounded(double value) {
    char buffer[64];
    // An exact half goes to the even neighbour under the default rounding mode: 2.5 gives "2" and
    // 3.5 gives "4".
    std::snprintf(buffer, sizeof buffer, "%.0f", value);
    return buffer;
}

// Steps by the length each lead byte announces and does not check the bytes after it. Four-byte
// sequences lie beyond 0xFFFF and need a surrogate pair, so "a", "é" and one emoji count 1 + 1 + 2
// = 4. A sequence cut off at the end still counts in full.
size_t utf16Length(std::string_view utf8) {
    size_t units = 0;
    for (size_t i = 0; i < utf8.size();) {
        const unsigned char c = static_cast<unsigned char>(utf8[i]);
        size_t length = 1;
        if (c >= 0xF0) length = 4;
        else if (c >= 0xE0) length = 3;
        else if (c >= 0xC0) length = 2;
        units += length == 4 ? 2 : 1;
        i += length;
    }
    return units;
}

// Bytes compare as unsigned, so non-ASCII bytes sort after ASCII. When one text is the start of
// the other, the shorter comes first: "AB" before "abc".
int compareCaseInsensitive(std::string_view a, std::string_view b) {
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        unsigned char x = static_cast<unsigned char>(a[i]);
        unsigned char y = static_cast<unsigned char>(b[i]);
        if (x >= 'A' && x <= 'Z') x = x - 'A' + 'a';
        if (y >= 'A' && y <= 'Z') y = y - 'A' + 'a';
        if (x != y) return x < y ? -1 : 1;
    }
    if (a.size() == b.size()) return 0;
    return a.size() < b.size() ? -1 : 1;
}
