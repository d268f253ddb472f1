#pragma once
// Small routines that the library and the game share: reading server values, the device identifier,
// digests, alerts, and stopping the client when the connection is lost.
#include <functional>
#include <string>
#include <string_view>

#include "platform/foundation/JsonFwd.h"

class Utility {
public:
    Utility() = delete;

    // None (a null pointer) for none, the JSON null and the empty text; otherwise the value itself.
    static const Json* stringIfNotEmpty(const Json* value);
    // Yes only for the text "1".
    static bool isStringTrue(const Json* value);
    // Yes when the number equals the integer in value (1 and 1.0 both equal 1).
    static bool isNumber(const Json& number, int sameAsInt);
    // The MD5 digest of the text's UTF-8 bytes up to the first zero byte, as 32 upper-case hex digits.
    static std::string md5(std::string_view text);
    // The device's identifier: made once for the installation and kept in its data folder.
    static std::string getUDID();

    // Stops the client after a lost connection. What it shows needs the window, which installs itself
    // here at start; until then (and in tests that do not care) a lost connection shows nothing.
    static void internetConnectionFailed();
    static void setInternetConnectionFailedHandler(std::function<void()> handler);
};
