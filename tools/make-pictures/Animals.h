#pragma once

#include <cairo.h>

#include <string>
#include <vector>

// The species pictures: friendly cartoon portraits on a soft round backdrop, drawn at any size.
const std::vector<std::string>& speciesNames();
void drawSpecies(cairo_t* cr, const std::string& species, int size);
