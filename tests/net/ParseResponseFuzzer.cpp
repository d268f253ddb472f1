// The answer parser under libFuzzer: whatever the bytes, an object or null, and nothing worse.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "RestClient.h"
#include "platform/foundation/Json.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const Json parsed =
        RestClient::parseResponse(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!parsed.is_object() && !parsed.is_null()) std::abort();
    return 0;
}
