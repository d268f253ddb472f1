#pragma once
// The application's bundle: the folder its pictures, sounds, fonts and interface files are loaded from
// by name. It is FERNWHISTLE_RESOURCES_DIR when set (an installed copy, or a test's own folder), else the
// build's own resources folder.
#include <string>

std::string resourcesDirectory();

// The bundle's file "<subfolder>/<name>.<type>" ("popup", "wav", "sounds"), or empty when there is no
// such file. A name that would reach outside its subfolder finds nothing.
std::string pathForResource(const std::string& name, const std::string& type, const std::string& subfolder);
