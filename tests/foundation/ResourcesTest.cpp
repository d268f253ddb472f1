// The bundle's folder and its files by name.
#include "platform/foundation/Resources.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "TemporaryFolder.h"

namespace {

class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(folder / "sounds");
        std::ofstream(folder / "sounds/popup.wav") << "RIFF";
        // Lies beside the sounds folder, not in it, so that "../secret" names a file that does
        // exist. An empty answer then shows that the name was refused, not that the file was
        // absent.
        std::ofstream(folder / "secret.wav") << "RIFF";
        setenv("FERNWHISTLE_RESOURCES_DIR", folder.path().c_str(), 1);
    }
    // The variable belongs to the whole process and would otherwise still point at the removed
    // folder in later tests.
    void TearDown() override { unsetenv("FERNWHISTLE_RESOURCES_DIR"); }

    TemporaryFolder folder;
};

TEST_F(ResourcesTest, FindsOnlyFilesOfTheSubfolderByName) {
    EXPECT_EQ(resourcesDirectory(), folder.path());
    const struct {
        const char* name;
        const char* type;
        std::string expected;
    } cases[] = {
        {"popup", "wav", folder / "sounds/popup.wav"},
        {"popup", "png", ""},
        {"buy", "wav", ""},
        {"", "wav", ""},
        {"../secret", "wav", ""},
        {"popup", "wav/..", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(pathForResource(c.name, c.type, "sounds"), c.expected) << c.name << "." << c.type;
}

TEST_F(ResourcesTest, WithoutTheEnvironmentTheBuildsOwnFolderServes) {
    unsetenv("FERNWHISTLE_RESOURCES_DIR");
    EXPECT_EQ(resourcesDirectory(), FW_RESOURCES_DIR);
    // The fixture's own popup.wav is out of reach without the variable, so the build's folder must
    // hold one too.
    EXPECT_NE(pathForResource("popup", "wav", "sounds"), "");
}

}  // namespace
