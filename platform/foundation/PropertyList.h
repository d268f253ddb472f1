#pragma once
// Property lists, the platform's file form for small dictionaries of settings, read and written as JSON
// values. Only dictionaries are stored at the top level, as everything the client keeps is one.
//
// Values map one to one: dictionary <-> object, array <-> array, string <-> text, integer <-> integer
// (signed 64-bit), real <-> real, boolean <-> boolean. Data becomes a JSON binary value and is written
// back as data. A date is read as a real: seconds since 1970-01-01 UTC; the client writes no dates.
// A keyed-archive reference (UID) is read as its integer. JSON null has no property-list form.
#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/JsonFwd.h"

// The dictionary a property list holds, in any format (binary or XML); none when the bytes are no
// property list or its top level is not a dictionary.
std::optional<Json> propertyListDictionary(std::string_view bytes);
// A binary property list (format version 1.0) of the dictionary; none when the value is no object or
// holds a JSON null somewhere.
std::optional<std::string> binaryPropertyList(const Json& dictionary);
