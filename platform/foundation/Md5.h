#pragma once
#include <string>
#include <string_view>

// The MD5 digest of the bytes, as 32 upper-case hexadecimal digits (first byte first).
std::string md5UpperHex(std::string_view bytes);
