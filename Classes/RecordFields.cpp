/*
 * Turns JSON values into the optional text that records keep, and that text into numbers only when
 * a reader asks, so an absent value stays distinct from zero until it is converted.
 */
#include "RecordFields.h"

#include "Utility.h"
#include "platform/foundation/Conversions.h"
#include "platform/foundation/Json.h"

Text RecordFields::text(const Json& value) {
    return textForm(value);
}

bool RecordFields::flag(const Json& value) {
    return Utility::isStringTrue(&value);
}

int32_t RecordFields::int32(const Text& value) {
    return value ? intValue(std::string_view(*value)) : 0;
}

int64_t RecordFields::int64(const Text& value) {
    return value ? longLongValue(std::string_view(*value)) : 0;
}

double RecordFields::real(const Text& value) {
    return value ? doubleValue(std::string_view(*value)) : 0.0;
}

bool RecordFields::isEmpty(const Text& value) {
    return !value || value->empty();
}
