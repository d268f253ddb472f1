/*
 * Checks a drawn Cairo surface against a stored PNG, or stores it as the new PNG in update mode.
 * For a check both pictures are converted to one pixel format, their sizes are compared, and then
 * the pixels beyond the tolerance are counted. A failed check leaves the drawn picture on disk and
 * names its path in the message.
 */
#include "support/ReferenceImage.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace {

// Only the exact value "1" switches updating on; unset, empty or "true" means compare.
bool updatingReferences() {
    const char* update = std::getenv("FW_UPDATE_REFERENCES");
    return update && std::strcmp(update, "1") == 0;
}

// Both pictures as ARGB32, so that they compare channel by channel whatever format they were drawn in.
cairo_surface_t* asARGB32(cairo_surface_t* surface) {
    const int width = cairo_image_surface_get_width(surface),
              height = cairo_image_surface_get_height(surface);
    // The caller owns the copy and must destroy it.
    cairo_surface_t* copy = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(copy);
    cairo_set_source_surface(cr, surface, 0, 0);
    // SOURCE replaces the pixels, alpha included, where the default operator would blend.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(copy);
    return copy;
}

// Both surfaces must be ARGB32 and of equal size: the loop takes its bounds from `a` alone and
// steps 4 bytes a pixel. Each has its own stride, as rows may be padded.
int differingPixels(cairo_surface_t* a, cairo_surface_t* b, int channelTolerance) {
    const int width = cairo_image_surface_get_width(a), height = cairo_image_surface_get_height(a);
    const int strideA = cairo_image_surface_get_stride(a), strideB = cairo_image_surface_get_stride(b);
    const unsigned char* dataA = cairo_image_surface_get_data(a);
    const unsigned char* dataB = cairo_image_surface_get_data(b);
    int count = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const unsigned char* pa = dataA + y * strideA + 4 * x;
            const unsigned char* pb = dataB + y * strideB + 4 * x;
            int largest = 0;
            for (int c = 0; c < 4; ++c) largest = std::max(largest, std::abs(pa[c] - pb[c]));
            // A pixel counts once, by its worst channel: with a tolerance of 16, a difference of
            // 16 passes and 17 counts.
            if (largest > channelTolerance) ++count;
        }
    }
    return count;
}

}  // namespace

::testing::AssertionResult matchesReferenceImage(cairo_surface_t* drawn, const std::string& name,
                                                 ReferenceTolerance tolerance) {
    const std::string path = std::string(FW_TESTS_DIR) + "/" + name;
    if (updatingReferences()) {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        cairo_surface_write_to_png(drawn, path.c_str());
        return ::testing::AssertionSuccess() << "wrote " << path;
    }
    // Only the file name is kept, so "web/references/page.png" gives "page.actual.png" in the
    // working directory.
    const std::string actualPath = std::filesystem::path(name).filename().replace_extension(".actual.png");
    cairo_surface_t* reference = cairo_image_surface_create_from_png(path.c_str());
    // Cairo reports an unreadable file through the surface's status and not by a null pointer. A
    // missing reference fails the test; it is never created silently.
    if (cairo_surface_status(reference) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(reference);
        cairo_surface_write_to_png(drawn, actualPath.c_str());
        return ::testing::AssertionFailure()
               << "no reference picture " << path << " (drawn one: " << actualPath
               << "; FW_UPDATE_REFERENCES=1 makes it the reference)";
    }
    cairo_surface_t* expected = asARGB32(reference);
    cairo_surface_t* actual = asARGB32(drawn);
    cairo_surface_destroy(reference);
    const int width = cairo_image_surface_get_width(actual), height = cairo_image_surface_get_height(actual);
    ::testing::AssertionResult result = ::testing::AssertionSuccess();
    // Sizes come first because `differingPixels` relies on them being equal.
    if (width != cairo_image_surface_get_width(expected) ||
        height != cairo_image_surface_get_height(expected)) {
        result = ::testing::AssertionFailure() << "drawn " << width << "x" << height << ", reference "
                                               << cairo_image_surface_get_width(expected) << "x"
                                               << cairo_image_surface_get_height(expected);
    } else {
        const int differing = differingPixels(actual, expected, tolerance.channelTolerance);
        // With the default fraction of 0.005, a 200x100 picture may have 100 differing pixels; the
        // 101st fails it.
        if (differing > tolerance.pixelFraction * width * height) {
            result = ::testing::AssertionFailure()
                     << differing << " of " << width * height << " pixels differ from " << path;
        }
    }
    if (!result) {
        cairo_surface_write_to_png(drawn, actualPath.c_str());
        result << " (drawn picture: " << actualPath << ")";
    }
    cairo_surface_destroy(expected);
    cairo_surface_destroy(actual);
    return result;
}
