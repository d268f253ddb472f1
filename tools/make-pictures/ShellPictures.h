#pragma once

#include <string>

// The pictures of the application's frame: the loading overlay's box. Written into the bundle folder
// given.
void writeShellPictures(const std::string& bundleFolder);
