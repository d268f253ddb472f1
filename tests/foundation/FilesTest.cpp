/*
 * Exercises the file helpers on real temporary folders: replacing a file as a whole, permissions,
 * making folders, and reading. The tests look at the return value and at what is left on disk,
 * because a failed write must leave neither damage nor stray files.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "foundation/TemporaryFolder.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/Settings.h"

namespace {

mode_t permissionsOf(const std::string& path) {
    struct stat info {};
    ::stat(path.c_str(), &info);
    return info.st_mode & 0777;
}

// Counts direct entries only; what lies inside a subfolder is not included.
size_t entriesIn(const std::string& folder) {
    size_t count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder)) ++count;
    return count;
}

TEST(AtomicWrite, ReplacesTheWholeFileAndLeavesNoTemporaryBehind) {
    TemporaryFolder folder;
    const std::string path = folder / "session.plist";
    // The old content is longer than the new, so writing over it without cutting the file would
    // leave a tail behind.
    ASSERT_TRUE(writeFile(path, "an older and much longer content"));

    ASSERT_TRUE(writeFileAtomically(path, "new"));

    EXPECT_EQ(readFile(path), "new");
    EXPECT_EQ(entriesIn(folder.path()), 1u);
}

TEST(AtomicWrite, FailingWriteKeepsTheOldFile) {
    TemporaryFolder folder;
    const std::string path = folder / "kept";
    ASSERT_TRUE(writeFile(path, "old"));
    // A folder in the target's place cannot be renamed over: the write fails after the temporary exists.
    const std::string blocked = folder / "blocked";
    ASSERT_TRUE(createDirectory(blocked));
    ASSERT_TRUE(writeFile(blocked + "/inside", "x"));

    EXPECT_FALSE(writeFileAtomically(blocked, "new"));
    EXPECT_FALSE(writeFileAtomically(folder / "missing/file", "new"));

    EXPECT_EQ(readFile(path), "old");
    // The two entries are "kept" and "blocked". A temporary left beside them would make three.
    EXPECT_EQ(entriesIn(folder.path()), 2u);
}

TEST(AtomicWrite, OwnerOnlyFilesAreNeverReadableByOthers) {
    TemporaryFolder folder;
    const std::string path = folder / "secret";
    ASSERT_TRUE(writeFileAtomically(path, "s", FileAccess::OwnerOnly));
    EXPECT_EQ(permissionsOf(path), 0600u);
    // The mask decides the mode of ordinary files: 0666 without 022 is 0644. Setting it here makes
    // the result independent of the caller's environment.
    const mode_t oldMask = ::umask(022);
    // The result is stored and checked only after the mask is restored, since a failing ASSERT
    // would leave the test at once.
    const bool rewritten = writeFileAtomically(path, "shared now");
    ::umask(oldMask);
    ASSERT_TRUE(rewritten);
    // The mode follows the latest call and is not inherited from the owner-only file it replaces.
    EXPECT_EQ(permissionsOf(path), 0644u);
}

TEST(Folders, MakingAFolderNeedsItsParent) {
    TemporaryFolder folder;
    EXPECT_FALSE(createDirectory(folder / "a/b"));
    EXPECT_FALSE(fileExists(folder / "a"));
    EXPECT_TRUE(createDirectory(folder / "a"));
    // A folder that already exists counts as a failure here.
    EXPECT_FALSE(createDirectory(folder / "a"));
    EXPECT_TRUE(createDirectoryWithParents(folder / "x/y/z"));
    EXPECT_TRUE(fileExists(folder / "x/y/z"));
}

TEST(Folders, DocumentsLieInsideTheDataFolder) {
    TemporaryFolder folder;
    Settings settings;
    // This folder does not exist yet, so both it and Documents inside it have to be made along the
    // way.
    settings.dataDirectory = folder / "data";
    Settings::setCurrent(settings);

    EXPECT_EQ(documentsDirectory(), folder / "data/Documents");
    EXPECT_TRUE(fileExists(folder / "data/Documents"));
    Settings::resetCurrent();
}

TEST(ReadFile, MissingFileIsNone) {
    TemporaryFolder folder;
    // A missing file gives no value, while an empty one gives an empty text; callers can tell the
    // two apart.
    EXPECT_EQ(readFile(folder / "nothing"), std::nullopt);
    ASSERT_TRUE(writeFile(folder / "empty", ""));
    EXPECT_EQ(readFile(folder / "empty"), "");
}

}  // namespace
