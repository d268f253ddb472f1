/*
 * Converts between property lists and JSON values. Reading sends binary lists to
 * `readBinaryPropertyList` and parses other input as XML with libplist, whose tree `jsonOf`,
 * `objectOf` and `arrayOf` copy recursively. Writing goes the other way: `nodeOf` builds a
 * libplist tree, which is then serialised as binary. Both directions accept only a dictionary at
 * the top. A date in an XML list becomes a plain number, so writing it back gives a number and not
 * a date.
 */
#include "platform/foundation/PropertyList.h"

#include <plist/plist.h>

#include <cstdint>
#include <cstdlib>
#include <limits>
#include <memory>

#include "platform/foundation/BinaryPropertyListReader.h"
#include "platform/foundation/Json.h"

namespace {

// Property-list dates count from 2001-01-01 UTC.
constexpr double kSecondsFrom1970To2001 = 978307200.0;

// Frees a whole tree from its root; nodes attached to a parent must not be freed on their own.
struct PlistFree {
    void operator()(plist_t node) const { plist_free(node); }
};
using PlistNode = std::unique_ptr<void, PlistFree>;

// Takes ownership of a C string that libplist allocated and frees it after copying; null becomes
// an empty string.
std::string takeText(char* text) {
    std::string copy = text != nullptr ? text : "";
    std::free(text);
    return copy;
}

Json jsonOf(plist_t node);

Json objectOf(plist_t dict) {
    Json object = Json::object();
    plist_dict_iter iter = nullptr;
    plist_dict_new_iter(dict, &iter);
    for (;;) {
        char* key = nullptr;
        plist_t value = nullptr;
        plist_dict_next_item(dict, iter, &key, &value);
        // A null value marks the end of the dictionary.
        if (value == nullptr) {
            std::free(key);
            break;
        }
        object[takeText(key)] = jsonOf(value);
    }
    // The iterator is allocated by libplist and is the caller's to free.
    std::free(iter);
    return object;
}

Json arrayOf(plist_t array) {
    Json values = Json::array();
    const uint32_t size = plist_array_get_size(array);
    // The items stay owned by the array, so they are not freed here.
    for (uint32_t i = 0; i < size; ++i) values.push_back(jsonOf(plist_array_get_item(array, i)));
    return values;
}

Json jsonOf(plist_t node) {
    switch (plist_get_node_type(node)) {
        case PLIST_DICT:
            return objectOf(node);
        case PLIST_ARRAY:
            return arrayOf(node);
        case PLIST_BOOLEAN: {
            uint8_t value = 0;
            plist_get_bool_val(node, &value);
            return value != 0;
        }
        case PLIST_UINT: {
            uint64_t value = 0;
            plist_get_uint_val(node, &value);
            // Keeps the 64 bits and reads them as signed, so a stored 2^64 - 1 comes out as -1.
            return static_cast<int64_t>(value);
        }
        case PLIST_UID: {
            uint64_t value = 0;
            plist_get_uid_val(node, &value);
            return static_cast<int64_t>(value);
        }
        case PLIST_REAL: {
            double value = 0;
            plist_get_real_val(node, &value);
            return value;
        }
        case PLIST_STRING: {
            uint64_t length = 0;
            const char* text = plist_get_string_ptr(node, &length);
            return text != nullptr ? std::string(text, length) : std::string();
        }
        case PLIST_DATA: {
            char* bytes = nullptr;
            uint64_t length = 0;
            plist_get_data_val(node, &bytes, &length);
            Json::binary_t data(std::vector<uint8_t>(bytes, bytes + length));
            std::free(bytes);
            return Json::binary(std::move(data));
        }
        case PLIST_DATE: {
            int32_t seconds = 0;
            int32_t microseconds = 0;
            plist_get_date_val(node, &seconds, &microseconds);
            // Dates become seconds since 1970: a stored 0 gives 978307200, and 1 second with
            // 500000 microseconds gives 978307201.5.
            return kSecondsFrom1970To2001 + seconds + microseconds / 1e6;
        }
        default:
            // Other kinds become JSON null, which `nodeOf` refuses to write.
            return nullptr;
    }
}

// None for a value without a property-list form.
plist_t nodeOf(const Json& value) {
    switch (value.type()) {
        case Json::value_t::object: {
            plist_t dict = plist_new_dict();
            for (const auto& [key, item] : value.items()) {
                plist_t child = nodeOf(item);
                // One item without a form fails the whole conversion; freeing the dictionary also
                // frees the children already attached to it.
                if (child == nullptr) {
                    plist_free(dict);
                    return nullptr;
                }
                // The dictionary owns the child from here on.
                plist_dict_set_item(dict, key.c_str(), child);
            }
            return dict;
        }
        case Json::value_t::array: {
            plist_t array = plist_new_array();
            for (const Json& item : value) {
                plist_t child = nodeOf(item);
                if (child == nullptr) {
                    plist_free(array);
                    return nullptr;
                }
                plist_array_append_item(array, child);
            }
            return array;
        }
        case Json::value_t::string:
            return plist_new_string(value.get_ref<const std::string&>().c_str());
        case Json::value_t::boolean:
            return plist_new_bool(value.get<bool>() ? 1 : 0);
        case Json::value_t::number_integer:
            // Negative numbers travel as their two's-complement bits, the counterpart of the
            // signed cast in `jsonOf`.
            return plist_new_uint(static_cast<uint64_t>(value.get<int64_t>()));
        case Json::value_t::number_unsigned: {
            // Property-list integers are signed 64-bit; larger values would read back negative.
            const uint64_t number = value.get<uint64_t>();
            if (number > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return nullptr;
            return plist_new_uint(number);
        }
        case Json::value_t::number_float:
            return plist_new_real(value.get<double>());
        case Json::value_t::binary: {
            const auto& bytes = value.get_binary();
            return plist_new_data(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        }
        default:
            return nullptr;
    }
}

}  // namespace

std::optional<Json> propertyListDictionary(std::string_view bytes) {
    if (bytes.starts_with("bplist")) {
        auto read = readBinaryPropertyList(bytes);
        if (!read || !read->is_object()) return std::nullopt;
        return read;
    }
    // The parser takes a 32-bit length, so longer input is refused here and not cut short by the
    // cast.
    if (bytes.empty() || bytes.size() > std::numeric_limits<uint32_t>::max()) return std::nullopt;
    plist_t root = nullptr;
    plist_from_xml(bytes.data(), static_cast<uint32_t>(bytes.size()), &root);
    // Releases the tree on every way out; the result holds copies and does not refer to it.
    PlistNode owner(root);
    if (root == nullptr || plist_get_node_type(root) != PLIST_DICT) return std::nullopt;
    return objectOf(root);
}

std::optional<std::string> binaryPropertyList(const Json& dictionary) {
    if (!dictionary.is_object()) return std::nullopt;
    PlistNode root(nodeOf(dictionary));
    if (!root) return std::nullopt;
    // Starts as null so that the check after the call can tell whether any output was produced.
    char* bytes = nullptr;
    uint32_t length = 0;
    plist_to_bin(root.get(), &bytes, &length);
    if (bytes == nullptr) return std::nullopt;
    // Copied because the buffer belongs to libplist and has to go back through its own function.
    std::string data(bytes, length);
    plist_to_bin_free(bytes);
    return data;
}
