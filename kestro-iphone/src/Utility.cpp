#include "Utility.h"

#include <mutex>

#include "platform/foundation/DeviceIdentifier.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Md5.h"
#include "platform/foundation/Settings.h"

namespace {

std::function<void()>& connectionFailedHandler() {
    static std::function<void()> handler;
    return handler;
}

}  // namespace

const Json* Utility::stringIfNotEmpty(const Json* value) {
    if (value == nullptr || value->is_null()) return nullptr;
    if (value->is_string() && value->get_ref<const std::string&>().empty()) return nullptr;
    return value;
}

bool Utility::isStringTrue(const Json* value) {
    return value != nullptr && value->is_string() && value->get_ref<const std::string&>() == "1";
}

bool Utility::isNumber(const Json& number, int sameAsInt) {
    if (number.is_number_integer()) return number.get<int64_t>() == sameAsInt;
    if (number.is_number_unsigned())
        return sameAsInt >= 0 && number.get<uint64_t>() == static_cast<uint64_t>(sameAsInt);
    if (number.is_number_float()) return number.get<double>() == static_cast<double>(sameAsInt);
    return false;
}

std::string Utility::md5(std::string_view text) {
    const size_t zero = text.find('\0');
    return md5UpperHex(zero == std::string_view::npos ? text : text.substr(0, zero));
}

std::string Utility::getUDID() {
    return deviceIdentifier(Settings::current().dataDirectory);
}

void Utility::internetConnectionFailed() {
    if (auto& handler = connectionFailedHandler()) handler();
}

void Utility::setInternetConnectionFailedHandler(std::function<void()> handler) {
    connectionFailedHandler() = std::move(handler);
}
