#pragma once
// The platform's value conversions, in one place. Texts are read the way the phone's Foundation reads
// them: leading blanks are skipped, an optional sign, then as many decimal digits as follow; the result
// saturates at the type's bounds and is 0 when no digit is found. Numbers truncate toward zero.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/foundation/JsonFwd.h"

int32_t intValue(std::string_view text);
int64_t longLongValue(std::string_view text);
float floatValue(std::string_view text);
double doubleValue(std::string_view text);

// Of a JSON value: a text is read as above, a number converts (saturating), a boolean gives 0 or 1,
// anything else (null, array, object) gives 0.
int32_t intValue(const Json& value);
int64_t longLongValue(const Json& value);
float floatValue(const Json& value);
double doubleValue(const Json& value);

// The text form of a value as the platform describes it: a text as it is, integers in decimal, reals in
// the shortest form that reads back the same ("1.5", "2"), booleans as "1" and "0", null as "<null>", and
// arrays and objects as compact JSON.
std::string textForm(const Json& value);

// Number formats the screens use.
std::string formatUnsigned(uint64_t value);  // "%qu"
std::string formatInt(int64_t value);        // "%d"
std::string formatRounded(double value);     // "%.0f"

// Length of a text in UTF-16 code units, the unit the platform counts string lengths in.
size_t utf16Length(std::string_view utf8);

// ASCII case-insensitive ordering.
int compareCaseInsensitive(std::string_view a, std::string_view b);
