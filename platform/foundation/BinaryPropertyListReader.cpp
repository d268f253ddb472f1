/*
 * Turns the bytes of a binary property list into a Json tree. The trailer at the end gives the
 * field widths and the place of the offset table; read() loads that table first, since object()
 * finds each object by its number there. From the top object the descent is recursive: object()
 * guards against loops and excess, objectAt() picks the reading by marker, and containers call
 * object() again for their parts. A failed check throws Damaged, which ends the whole reading, so
 * no partial tree comes out.
 */
#include "platform/foundation/BinaryPropertyListReader.h"

#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/foundation/Json.h"

namespace {

constexpr std::string_view kMagic = "bplist00";
constexpr size_t kTrailerSize = 32;
constexpr double kSecondsFrom1970To2001 = 978307200.0;
// Objects may be shared; a list that shares them into an exponential tree is refused past this many.
constexpr size_t kMostValues = 1'000'000;
// Bounds the recursion and with it the stack. The top object has depth 0, so depth 256 still reads
// and 257 is refused.
constexpr int kDeepest = 256;

struct Damaged {};

// Good for one read(): offsets_ and values_ are not reset. It keeps only a view, so the bytes must
// outlive it.
class Reader {
public:
    explicit Reader(std::string_view bytes) : bytes_(bytes) {}

    Json read() {
        // The size test also keeps the subtraction below from wrapping: anything under 8 + 32 = 40
        // bytes is refused.
        if (bytes_.size() < kMagic.size() + kTrailerSize || !bytes_.starts_with(kMagic)) throw Damaged{};
        const size_t trailer = bytes_.size() - kTrailerSize;
        offsetSize_ = byteAt(trailer + 6);
        refSize_ = byteAt(trailer + 7);
        const uint64_t count = unsignedAt(trailer + 8, 8);
        const uint64_t top = unsignedAt(trailer + 16, 8);
        const uint64_t tableOffset = unsignedAt(trailer + 24, 8);
        // A width of 0 would divide by zero below, and more than 8 bytes would not fit a uint64_t.
        if (offsetSize_ < 1 || offsetSize_ > 8 || refSize_ < 1 || refSize_ > 8) throw Damaged{};
        if (count == 0 || top >= count || tableOffset >= trailer) throw Damaged{};
        // Dividing avoids the overflow that count * offsetSize_ could have. With 100 bytes between
        // table and trailer and 2-byte offsets, at most 50 objects pass.
        if (count > (trailer - tableOffset) / offsetSize_) throw Damaged{};
        for (uint64_t i = 0; i < count; ++i) {
            const uint64_t offset = unsignedAt(tableOffset + i * offsetSize_, offsetSize_);
            // An object must start after the magic and before the table. Only its first byte is
            // checked here; its body is checked against the end of the bytes as it is read.
            if (offset < kMagic.size() || offset >= tableOffset) throw Damaged{};
            offsets_.push_back(static_cast<size_t>(offset));
        }
        onPath_.assign(offsets_.size(), false);
        return object(top, 0);
    }

private:
    uint8_t byteAt(size_t at) const {
        if (at >= bytes_.size()) throw Damaged{};
        return static_cast<uint8_t>(bytes_[at]);
    }

    // Big-endian: the bytes 01 02 give 258. The size is compared with what is left after `at`,
    // because at + size could wrap for a forged offset.
    uint64_t unsignedAt(uint64_t at, size_t size) const {
        if (at > bytes_.size() || size > bytes_.size() - at) throw Damaged{};
        uint64_t value = 0;
        for (size_t i = 0; i < size; ++i) value = value << 8 | static_cast<uint8_t>(bytes_[at + i]);
        return value;
    }

    std::string_view span(size_t at, uint64_t size) const {
        if (at > bytes_.size() || size > bytes_.size() - at) throw Damaged{};
        return bytes_.substr(at, static_cast<size_t>(size));
    }

    // The count in a marker's low half, or, when that is 0xF, the integer object that follows.
    uint64_t countAt(size_t& at, uint8_t info) const {
        // `at` is a reference and moves past the integer object, if there is one. Data marked 4F
        // 10 14 has the count 0x14 = 20, and `at` advances by 2 to the first data byte.
        if (info != 0xF) return info;
        const uint8_t marker = byteAt(at);
        if ((marker & 0xF0) != 0x10 || (marker & 0x0F) > 3) throw Damaged{};
        const size_t size = size_t{1} << (marker & 0x0F);
        const uint64_t count = unsignedAt(at + 1, size);
        at += 1 + size;
        return count;
    }

    Json object(uint64_t ref, int depth) {
        // values_ counts visits, not distinct objects: a shared object is built anew for each
        // reference to it, and each time counts towards the limit.
        if (ref >= offsets_.size() || depth > kDeepest || ++values_ > kMostValues) throw Damaged{};
        // A container that contains itself would never end.
        if (onPath_[ref]) throw Damaged{};
        onPath_[ref] = true;
        Json value = objectAt(offsets_[ref], depth);
        // Cleared on the way out, so siblings may share an object; only a reference back to an
        // object still being read is refused.
        onPath_[ref] = false;
        return value;
    }

    Json objectAt(size_t at, int depth) {
        const uint8_t marker = byteAt(at);
        const uint8_t info = marker & 0x0F;
        ++at;
        // The high half of the marker is the kind; the low half is a size, a count or a detail of
        // the kind.
        switch (marker >> 4) {
            case 0x0:
                if (marker == 0x08) return false;
                if (marker == 0x09) return true;
                if (marker == 0x00) return nullptr;
                throw Damaged{};
            case 0x1:
                return integer(at, info);
            case 0x2:
                return real(at, info);
            case 0x3:
                if (marker != 0x33) throw Damaged{};
                // Dates are stored as seconds from the start of 2001 and come out as a plain real
                // counted from 1970, so a stored 0 gives 978307200.
                return kSecondsFrom1970To2001 + doubleAt(at);
            case 0x4: {
                const uint64_t size = countAt(at, info);
                const std::string_view data = span(at, size);
                return Json::binary(std::vector<uint8_t>(data.begin(), data.end()));
            }
            case 0x5:
                return latin1Text(span(at, countAt(at, info)));
            case 0x6: {
                const uint64_t units = countAt(at, info);
                // Must come before the doubling: a count of 2^63 would wrap to 0 and pass as an
                // empty text.
                if (units > bytes_.size()) throw Damaged{};
                return utf16Text(span(at, units * 2));
            }
            case 0x8:
                // Here the low half is the width less one: marker 81 is followed by a 2-byte
                // number.
                return static_cast<int64_t>(unsignedAt(at, info + 1u));
            case 0xA:
                return array(at, countAt(at, info), depth);
            case 0xD:
                return dictionary(at, countAt(at, info), depth);
            default:
                throw Damaged{};
        }
    }

    Json integer(size_t at, uint8_t info) const {
        if (info > 4) throw Damaged{};
        // 1, 2 and 4 bytes are unsigned, 8 bytes signed; 16 bytes hold an unsigned value in the low half.
        if (info == 4) return static_cast<int64_t>(unsignedAt(at + 8, 8));
        // The low half is a power of two, so 2 means 4 bytes. One byte FF gives 255, while eight
        // bytes of FF give -1 through the cast.
        return static_cast<int64_t>(unsignedAt(at, size_t{1} << info));
    }

    double doubleAt(size_t at) const {
        const uint64_t raw = unsignedAt(at, 8);
        double value = 0;
        // unsignedAt has already put the bytes in the machine's order, so the bits can be copied
        // as they are.
        std::memcpy(&value, &raw, sizeof value);
        return value;
    }

    Json real(size_t at, uint8_t info) const {
        if (info == 3) return doubleAt(at);
        if (info != 2) throw Damaged{};
        const auto raw = static_cast<uint32_t>(unsignedAt(at, 4));
        float value = 0;
        std::memcpy(&value, &raw, sizeof value);
        return static_cast<double>(value);
    }

    std::vector<uint64_t> refs(size_t at, uint64_t count) const {
        // Checked before the reserve, so a forged count cannot ask for huge memory, and i *
        // refSize_ cannot wrap. Each reference is still checked as it is read.
        if (count > bytes_.size() / refSize_) throw Damaged{};
        std::vector<uint64_t> result;
        result.reserve(static_cast<size_t>(count));
        for (uint64_t i = 0; i < count; ++i) result.push_back(unsignedAt(at + i * refSize_, refSize_));
        return result;
    }

    Json array(size_t at, uint64_t count, int depth) {
        Json values = Json::array();
        for (uint64_t ref : refs(at, count)) values.push_back(object(ref, depth + 1));
        return values;
    }

    Json dictionary(size_t at, uint64_t count, int depth) {
        if (count > bytes_.size() / refSize_ / 2) throw Damaged{};
        const std::vector<uint64_t> keys = refs(at, count);
        // All the key references come first, then all the value references in the same order; the
        // test above keeps this product from wrapping.
        const std::vector<uint64_t> values = refs(at + count * refSize_, count);
        Json object = Json::object();
        for (size_t i = 0; i < keys.size(); ++i) {
            // The local `object` hides the method of that name, hence this->. Keys are objects too
            // and count towards the depth and value limits.
            Json key = this->object(keys[i], depth + 1);
            if (!key.is_string()) throw Damaged{};
            // When a key is repeated, the last value stays.
            object[key.get<std::string>()] = this->object(values[i], depth + 1);
        }
        return object;
    }

    // Single-byte texts are ASCII on the platform; any byte above that is taken as Latin-1, so the text
    // stays valid UTF-8 whatever the file holds.
    static std::string latin1Text(std::string_view bytes) {
        std::string text;
        text.reserve(bytes.size());
        for (char c : bytes) {
            const auto byte = static_cast<uint8_t>(c);
            if (byte < 0x80) {
                text.push_back(c);
            } else {
                // Latin-1 codes equal Unicode's, and those from 0x80 take two bytes in UTF-8: E9
                // becomes C3 A9.
                text.push_back(static_cast<char>(0xC0 | byte >> 6));
                text.push_back(static_cast<char>(0x80 | (byte & 0x3F)));
            }
        }
        return text;
    }

    // Expects a code up to 0x10FFFF that is no surrogate; utf16Text passes nothing else. For
    // example 0x20AC becomes E2 82 AC.
    static void appendUtf8(std::string& text, uint32_t code) {
        if (code < 0x80) {
            text.push_back(static_cast<char>(code));
        } else if (code < 0x800) {
            text.push_back(static_cast<char>(0xC0 | code >> 6));
            text.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        } else if (code < 0x10000) {
            text.push_back(static_cast<char>(0xE0 | code >> 12));
            text.push_back(static_cast<char>(0x80 | (code >> 6 & 0x3F)));
            text.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        } else {
            text.push_back(static_cast<char>(0xF0 | code >> 18));
            text.push_back(static_cast<char>(0x80 | (code >> 12 & 0x3F)));
            text.push_back(static_cast<char>(0x80 | (code >> 6 & 0x3F)));
            text.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        }
    }

    // Big-endian UTF-16; a lone surrogate becomes the replacement character.
    static std::string utf16Text(std::string_view bytes) {
        constexpr uint32_t kReplacement = 0xFFFD;
        std::string text;
        for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
            const uint32_t unit = static_cast<uint8_t>(bytes[i]) << 8 | static_cast<uint8_t>(bytes[i + 1]);
            if (unit >= 0xD800 && unit < 0xDC00 && i + 3 < bytes.size()) {
                const uint32_t low =
                    static_cast<uint8_t>(bytes[i + 2]) << 8 | static_cast<uint8_t>(bytes[i + 3]);
                if (low >= 0xDC00 && low < 0xE000) {
                    // Each half carries ten bits: D83D DE00 gives 0x10000 + 0xF400 + 0x200 =
                    // 0x1F600. The extra step of 2 below, with the loop's own, passes both units.
                    appendUtf8(text, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
                    i += 2;
                    continue;
                }
            }
            // Only the lone unit is consumed, so the unit after it is still read in its own right.
            appendUtf8(text, unit >= 0xD800 && unit < 0xE000 ? kReplacement : unit);
        }
        return text;
    }

    std::string_view bytes_;
    size_t offsetSize_ = 0;
    size_t refSize_ = 0;
    std::vector<size_t> offsets_;
    std::vector<bool> onPath_;
    size_t values_ = 0;
};

}  // namespace

std::optional<Json> readBinaryPropertyList(std::string_view bytes) {
    try {
        return Reader(bytes).read();
    } catch (const Damaged&) {
        // Only Damaged becomes nullopt; another exception, such as std::bad_alloc, reaches the
        // caller.
        return std::nullopt;
    }
}
