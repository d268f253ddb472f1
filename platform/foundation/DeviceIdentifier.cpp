/*
 * Derives the installation's identifier from 16 random bytes kept as hex in the data folder.
 * deviceIdentifier publishes the file if it is absent, then reads it back in either case, so the
 * result rests on what the disk holds and not on what this process generated. The kept value is
 * decoded strictly and hashed on each call; the hash itself is not stored.
 */
#include "platform/foundation/DeviceIdentifier.h"

#include <openssl/evp.h>
#include <openssl/rand.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <optional>
#include <stdexcept>
#include <string_view>

#include "platform/foundation/Files.h"

namespace {

constexpr size_t kRandomBytes = 16;
constexpr const char* kFileName = "device-id";

std::string hexOf(const unsigned char* bytes, size_t count) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(count * 2);
    for (size_t i = 0; i < count; ++i) {
        hex.push_back(kDigits[bytes[i] >> 4]);
        hex.push_back(kDigits[bytes[i] & 0xf]);
    }
    return hex;
}

// Accepts exactly 32 lowercase digits, the form hexOf writes; uppercase counts as damage.
std::optional<std::array<unsigned char, kRandomBytes>> bytesOfHex(std::string_view hex) {
    if (hex.size() != kRandomBytes * 2) return std::nullopt;
    std::array<unsigned char, kRandomBytes> bytes{};
    for (size_t i = 0; i < hex.size(); ++i) {
        const char c = hex[i];
        int digit = 0;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else
            return std::nullopt;
        // Two digits share a byte, the first ending in the high half: "a7" gives 0x0a, then 0xa7.
        bytes[i / 2] = static_cast<unsigned char>(bytes[i / 2] << 4 | digit);
    }
    return bytes;
}

// The server expects the length of the phone's identifier, 40 hex digits: the SHA-1 of the random value.
std::string identifierOf(const std::array<unsigned char, kRandomBytes>& random) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(random.data(), random.size(), digest, &length, EVP_sha1(), nullptr) != 1) {
        throw std::runtime_error("cannot digest the device identifier");
    }
    // SHA-1 gives 20 bytes, hence the 40 digits.
    return hexOf(digest, length);
}

std::string newRandomHex() {
    std::array<unsigned char, kRandomBytes> random{};
    if (RAND_bytes(random.data(), static_cast<int>(random.size())) != 1) {
        throw std::runtime_error("no random numbers for the device identifier");
    }
    return hexOf(random.data(), random.size());
}

// Two programs starting at once on a fresh folder must agree: the file is published with link(), which
// never replaces, so whoever comes second reads the first one's value.
void publish(const std::string& path) {
    // The process number keeps two starting programs from writing the same draft. The draft is
    // complete before it is linked, so a reader never finds half a value under the final name.
    const std::string draft = path + ".new." + std::to_string(::getpid());
    if (!writeFileAtomically(draft, newRandomHex() + "\n", FileAccess::OwnerOnly)) {
        throw std::runtime_error("cannot write the device identifier into " + path);
    }
    // EEXIST counts as success because the other program's file is then in place. errno is looked
    // at before unlink, which could change it. Unlinking removes only the draft's name; after a
    // successful link the contents live on under `path`.
    const bool linked = ::link(draft.c_str(), path.c_str()) == 0 || errno == EEXIST;
    ::unlink(draft.c_str());
    if (!linked) throw std::runtime_error("cannot write the device identifier into " + path);
}

}  // namespace

std::string deviceIdentifier(const std::string& dataDirectory) {
    if (!createDirectoryWithParents(dataDirectory)) {
        throw std::runtime_error("cannot make the data folder " + dataDirectory);
    }
    const std::string path = dataDirectory + "/" + kFileName;
    if (!fileExists(path)) publish(path);
    // Needed even right after publish, as another program's value may have won.
    auto contents = readFile(path);
    if (!contents) throw std::runtime_error("cannot read the device identifier from " + path);
    std::string_view hex = *contents;
    if (hex.ends_with('\n')) hex.remove_suffix(1);
    const auto random = bytesOfHex(hex);
    if (!random) throw std::runtime_error("the device identifier in " + path + " is damaged");
    return identifierOf(*random);
}
