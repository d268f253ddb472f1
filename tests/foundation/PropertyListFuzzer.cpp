// libFuzzer entry for the property-list reader: any bytes must read as a dictionary or as none.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/foundation/Json.h"
#include "platform/foundation/PropertyList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto read = propertyListDictionary(std::string_view(reinterpret_cast<const char*>(data), size));
    if (read && !read->is_object()) std::abort();
    return 0;
}
