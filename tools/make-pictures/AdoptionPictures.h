#pragma once

#include <string>

// The pictures of the adoption screens: the backdrop of the form that names a new pet. Written into
// the bundle folder given.
void writeAdoptionPictures(const std::string& bundleFolder);
