/*
 * Checks two things kept on disk for their owner alone, the device identifier and the stored
 * credentials. Each test works in a temporary folder and proves that a value lasts by reading it
 * again, for credentials through a second store over the same folder.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <regex>

#include "foundation/TemporaryFolder.h"
#include "platform/foundation/CredentialStore.h"
#include "platform/foundation/DeviceIdentifier.h"
#include "platform/foundation/Files.h"

namespace {

mode_t permissionsOf(const std::string& path) {
    struct stat info {};
    ::stat(path.c_str(), &info);
    // The mask drops the file type and keeps the permission bits. If stat fails, the zeroed
    // structure gives 0, which matches no expected mode.
    return info.st_mode & 0777;
}

TEST(DeviceIdentifier, MadeOnceKeptPrivateAndTheSameOnEveryRead) {
    TemporaryFolder folder;
    // Neither level of this path exists yet, so asking for the identifier has to make the folders
    // too.
    const std::string data = folder / "new/data";

    const std::string first = deviceIdentifier(data);

    EXPECT_TRUE(std::regex_match(first, std::regex("[0-9a-f]{40}"))) << first;
    EXPECT_EQ(deviceIdentifier(data), first);
    EXPECT_EQ(permissionsOf(data + "/device-id"), 0600u);
}

TEST(DeviceIdentifier, EveryInstallationGetsItsOwn) {
    TemporaryFolder one;
    TemporaryFolder other;
    EXPECT_NE(deviceIdentifier(one.path()), deviceIdentifier(other.path()));
}

TEST(DeviceIdentifier, DamagedFileIsReportedAndLeftAlone) {
    TemporaryFolder folder;
    ASSERT_TRUE(writeFile(folder / "device-id", "not hex at all"));
    // A damaged file must raise an error and not be replaced by a new identifier.
    EXPECT_THROW(deviceIdentifier(folder.path()), std::runtime_error);
    EXPECT_EQ(readFile(folder / "device-id"), "not hex at all");
}

TEST(CredentialStore, KeepsValuesInAnOwnerOnlyFile) {
    TemporaryFolder folder;
    CredentialStore store(folder / "data");
    EXPECT_EQ(store.find("session_key"), std::nullopt);

    ASSERT_TRUE(store.store("session_key", "k1"));
    ASSERT_TRUE(store.store("secret", "s1"));

    CredentialStore reopened(folder / "data");
    EXPECT_EQ(reopened.find("session_key"), "k1");
    EXPECT_EQ(reopened.find("secret"), "s1");
    EXPECT_EQ(permissionsOf(store.path()), 0600u);

    ASSERT_TRUE(reopened.remove("session_key"));
    // The first store sees a removal made through the second, so it must not answer from values it
    // remembers.
    EXPECT_EQ(store.find("session_key"), std::nullopt);
    EXPECT_EQ(store.find("secret"), "s1");
}

}  // namespace
