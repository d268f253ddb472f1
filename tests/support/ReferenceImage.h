#pragma once
// Compares a drawn picture with a reference PNG committed beside the tests.
//
// Two pictures match when they have the same size and at most `pixelFraction` of their pixels differ by
// more than `channelTolerance` (out of 255) in any channel. The tolerance absorbs what may change from one
// machine's FreeType and Cairo to another's: the grey levels of anti-aliased edges. A real fault (a word
// in the wrong place, a missing box, a wrong colour) changes far more pixels than that.
//
// With FW_UPDATE_REFERENCES=1 in the environment the picture becomes the new reference. On a mismatch
// the drawn picture is written next to the test program as <name>.actual.png for a look.
#include <cairo.h>
#include <gtest/gtest.h>

#include <string>

struct ReferenceTolerance {
    int channelTolerance = 16;
    double pixelFraction = 0.005;
};

// `name` is the file name under tests/<group>/references/, e.g. "web/references/page.png".
::testing::AssertionResult matchesReferenceImage(cairo_surface_t* drawn, const std::string& name,
                                                 ReferenceTolerance tolerance = {});
