/*
 * Builds a path from the bundle folder, a subfolder and a file name, and hands it back only when a
 * regular file stands there.
 */
#include "platform/foundation/Resources.h"

#include <cstdlib>
#include <filesystem>

std::string resourcesDirectory() {
    if (const char* folder = std::getenv("FERNWHISTLE_RESOURCES_DIR"); folder && *folder) return folder;
    return FW_RESOURCES_DIR;
}

std::string pathForResource(const std::string& name, const std::string& type, const std::string& subfolder) {
    const std::string file = name + "." + type;
    if (name.empty() || file.find('/') != std::string::npos) return {};
    const std::filesystem::path path = std::filesystem::path(resourcesDirectory()) / subfolder / file;
    // With an error code, a failed lookup counts as no file instead of throwing.
    std::error_code ignored;
    return std::filesystem::is_regular_file(path, ignored) ? path.string() : std::string();
}
