// Every picture the program asks for by name must be in the bundle and decode; every species picture
// the sandbox server hands out must exist at each size it names. A missing one would only show as an
// empty square on a phone, so it is caught here instead.
#include "platform/graphics/UIImage.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace {

const std::filesystem::path kSourceRoot = std::filesystem::path(FW_TESTS_DIR).parent_path();

std::string fileContents(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream contents;
    contents << file.rdbuf();
    return contents.str();
}

// The quoted ".png" names in the program's own sources (the generator included, so every picture it
// draws is checked as committed).
std::set<std::string> pictureNamesInSources() {
    static const std::regex quotedPng("\"([A-Za-z0-9_@.-]+\\.png)\"");
    std::set<std::string> names;
    for (const char* folder : {"Classes", "kestro-iphone/src", "platform", "tools/make-pictures"}) {
        if (!std::filesystem::exists(kSourceRoot / folder)) continue;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(kSourceRoot / folder)) {
            const std::string extension = entry.path().extension().string();
            if (extension != ".cpp" && extension != ".h") continue;
            const std::string source = fileContents(entry.path());
            for (std::sregex_iterator match(source.begin(), source.end(), quotedPng), end; match != end;
                 ++match)
                names.insert((*match)[1].str());
        }
    }
    return names;
}

TEST(PicturesTest, everyPictureNamedInTheSourcesIsInTheBundleAndDecodes) {
    const std::set<std::string> names = pictureNamesInSources();
    ASSERT_TRUE(names.count("splash_fullscreen_connection_required.png")) << "the source scan found nothing";
    for (const std::string& name : names) {
        auto image = UIImage::imageNamed(name);
        ASSERT_NE(image, nullptr) << name << " is missing from resources/images or does not decode";
        EXPECT_GT(image->size().width, 0) << name;
    }
}

TEST(PicturesTest, everySpeciesPictureTheSandboxServesExistsAtEachSize) {
    const auto world = nlohmann::json::parse(fileContents(kSourceRoot / "tools/sandbox-server/world.json"));
    ASSERT_FALSE(world.at("species").empty());
    for (const auto& species : world.at("species")) {
        for (int side : {50, 75, 100, 150}) {
            const std::string name =
                species.at("picture").get<std::string>() + "_" + std::to_string(side) + ".png";
            auto image =
                UIImage::imageWithData(fileContents(kSourceRoot / "tools/sandbox-server/images" / name));
            ASSERT_NE(image, nullptr) << name << " is missing or does not decode";
            EXPECT_EQ(image->pixelWidth(), side) << name;
            EXPECT_EQ(image->pixelHeight(), side) << name;
        }
    }
}

}  // namespace
