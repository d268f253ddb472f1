#pragma once
// Our reader of binary property lists ("bplist00"). The Debian libplist aborts the whole program on
// some damaged binary files (a dictionary key with a zero byte in it trips an assertion), and a damaged
// file must only read as "no list"; so binary files are read here, with every offset checked.
#include <optional>
#include <string_view>

#include "platform/foundation/JsonFwd.h"

// The top object of the binary list, mapped as PropertyList.h describes; none when the bytes are not a
// well-formed binary list.
std::optional<Json> readBinaryPropertyList(std::string_view bytes);
