/*
 * Checks that PNG, JPEG and GIF bytes decode to the right pixels, that PNG encoding loses nothing
 * visible, and that named and stretchable images share what they should. The helpers build small
 * pictures in memory, and pixelAt reads the decoded result straight from the cairo surface. The
 * named-image tests depend on process-wide state, an environment variable and the pictures already
 * loaded, which their fixture sets up and clears around each test.
 */
#include "platform/graphics/UIImage.h"

#include <cairo.h>
#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

// Channels run from 0 to 255.
struct Rgba {
    int r, g, b, a;
};

// Straight (not premultiplied) colour of one pixel.
Rgba pixelAt(const UIImage& image, int x, int y) {
    cairo_surface_t* surface = image.cairoSurface();
    // Cairo may still hold back drawing; it requires a flush before the pixel memory is read
    // directly.
    cairo_surface_flush(surface);
    // The stride counts bytes and may include padding, so the row is found with a byte pointer
    // before the cast to whole pixels.
    const unsigned char* row =
        cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface);
    // A pixel is one 32-bit word in the machine's own byte order, so shifts find the channels on
    // any platform: alpha on top, then red, green, blue.
    const uint32_t argb = reinterpret_cast<const uint32_t*>(row)[x];
    const int a = argb >> 24;
    // Undoes the premultiplication, adding a / 2 to round to nearest. White at alpha 128 is stored
    // as 128: (128 * 255 + 64) / 128 gives 255. Alpha 0 holds no colour and would divide by zero.
    auto straight = [a](uint32_t channel) { return a == 0 ? 0 : int((channel & 0xff) * 255 + a / 2) / a; };
    return {straight(argb >> 16), straight(argb >> 8), straight(argb), a};
}

void expectNear(const Rgba& actual, const Rgba& expected, int tolerance, const std::string& where) {
    EXPECT_NEAR(actual.r, expected.r, tolerance) << where;
    EXPECT_NEAR(actual.g, expected.g, tolerance) << where;
    EXPECT_NEAR(actual.b, expected.b, tolerance) << where;
    EXPECT_NEAR(actual.a, expected.a, tolerance) << where;
}

// The writer may hand over its output in several pieces, so each is appended to the string behind
// context. The explicit size keeps zero bytes inside the data.
void appendBytes(void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), size);
}

// A 2 x 2 picture: red, green / blue, half-transparent white.
constexpr std::array<unsigned char, 16> kQuad = {255, 0, 0,   255, 0,   255, 0,   255,
                                                 0,   0, 255, 255, 255, 255, 255, 128};

std::string pngOfQuad() {
    std::string png;
    // The last argument is the row length in bytes: 2 pixels of 4 channels.
    stbi_write_png_to_func(appendBytes, &png, 2, 2, 4, kQuad.data(), 8);
    return png;
}

// JPEG blurs edges, so the fixture is one flat colour large enough to hold it exactly.
std::string jpegOfOrange() {
    std::vector<unsigned char> rgb;
    for (int i = 0; i < 16 * 8; ++i) rgb.insert(rgb.end(), {240, 120, 20});
    std::string jpeg;
    stbi_write_jpg_to_func(appendBytes, &jpeg, 16, 8, 3, rgb.data(), 95);
    return jpeg;
}

// Written by hand: 2 x 1 pixels, palette red, blue, black, white; LZW codes clear, 0, 1, end.
std::string gifOfRedBlue() {
    const unsigned char bytes[] = {'G', 'I', 'F', '8', '9',  'a', 2, 0, 1,    0,    0x91, 0,    0,   0xff,
                                   0,   0,   0,   0,   0xff, 0,   0, 0, 0xff, 0xff, 0xff, 0x2c, 0,   0,
                                   0,   0,   2,   0,   1,    0,   0, 2, 2,    0x44, 0x0a, 0,    0x3b};
    // The length is passed because the data contains zeros, where a string built from the pointer
    // alone would end.
    return std::string(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

TEST(UIImageDecoding, ReadsPngJpegAndGif) {
    struct Case {
        const char* format;
        std::string bytes;
        CGSize size;
        std::vector<std::pair<CGPoint, Rgba>> pixels;
        int tolerance;
    };
    // The tolerance follows the format: premultiplying and back may shift a PNG channel by one,
    // JPEG is lossy, and opaque palette colours must come out exact.
    const Case cases[] = {
        {"PNG",
         pngOfQuad(),
         {2, 2},
         {{{0, 0}, {255, 0, 0, 255}},
          {{1, 0}, {0, 255, 0, 255}},
          {{0, 1}, {0, 0, 255, 255}},
          {{1, 1}, {255, 255, 255, 128}}},
         1},
        {"JPEG", jpegOfOrange(), {16, 8}, {{{0, 0}, {240, 120, 20, 255}}, {{15, 7}, {240, 120, 20, 255}}}, 6},
        {"GIF", gifOfRedBlue(), {2, 1}, {{{0, 0}, {255, 0, 0, 255}}, {{1, 0}, {0, 0, 255, 255}}}, 0},
    };
    for (const auto& c : cases) {
        auto image = UIImage::imageWithData(c.bytes);
        // The image is dereferenced next, so a failed decode has to end the test here.
        ASSERT_TRUE(image) << c.format;
        EXPECT_EQ(image->size(), c.size) << c.format;
        EXPECT_EQ(image->scale(), 1.0) << c.format;
        for (const auto& [at, colour] : c.pixels)
            expectNear(pixelAt(*image, int(at.x), int(at.y)), colour, c.tolerance,
                       std::string(c.format) + " at " + std::to_string(at.x) + "," + std::to_string(at.y));
    }
}

TEST(UIImageDecoding, BytesThatAreNoPictureGiveNothing) {
    const std::string png = pngOfQuad();
    // The later rows start like real pictures, so recognising a signature is not enough to be
    // accepted.
    const std::string cases[] = {
        "",
        "hello, this is not a picture",
        png.substr(0, 8),               // the PNG signature alone
        png.substr(0, png.size() / 2),  // cut off in the middle of its data
        std::string("GIF89a") + std::string(20, '\0'),
    };
    for (const auto& bytes : cases)
        EXPECT_EQ(UIImage::imageWithData(bytes), nullptr) << bytes.size() << " bytes";
}

TEST(UIImagePng, EncodingKeepsEveryPixelIncludingTransparency) {
    auto image = UIImage::imageWithData(pngOfQuad());
    ASSERT_TRUE(image);
    auto again = UIImage::imageWithData(UIImagePNGRepresentation(image));
    ASSERT_TRUE(again);
    EXPECT_EQ(again->size(), image->size());
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x) {
            // Compares with the original bytes, not the first decode, so an error made alike in
            // both decodes still shows. Pixel (1, 1) starts at byte (1 * 2 + 1) * 4 = 12.
            const unsigned char* source = kQuad.data() + (y * 2 + x) * 4;
            expectNear(pixelAt(*again, x, y), {source[0], source[1], source[2], source[3]}, 1,
                       std::to_string(x) + "," + std::to_string(y));
        }
    EXPECT_EQ(UIImagePNGRepresentation(nullptr), "");
}

// Gives each test a fresh resources folder whose images subfolder holds one picture, quad.png.
class UIImageNamed : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running side by side out of each other's folders.
        folder_ = std::filesystem::temp_directory_path() / ("fw-images-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_ / "images");
        // The temporary stream closes at the end of this statement, so the file is complete before
        // a test loads it.
        std::ofstream(folder_ / "images" / "quad.png", std::ios::binary) << pngOfQuad();
        setenv("FERNWHISTLE_RESOURCES_DIR", folder_.c_str(), 1);
        // Without this, a picture loaded under the same name by an earlier test could answer for
        // the new folder.
        UIImage::resetNamedImagesForTests();
    }
    void TearDown() override {
        unsetenv("FERNWHISTLE_RESOURCES_DIR");
        UIImage::resetNamedImagesForTests();
        std::filesystem::remove_all(folder_);
    }
    std::filesystem::path folder_;
};

TEST_F(UIImageNamed, LoadsFromThePicturesFolderOnceAndSharesThePicture) {
    auto first = UIImage::imageNamed("quad.png");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->size(), CGSizeMake(2, 2));
    // With the file gone, the second lookup can succeed only from memory; comparing the pointers
    // shows it is the same object, not an equal copy.
    std::filesystem::remove(folder_ / "images" / "quad.png");
    EXPECT_EQ(UIImage::imageNamed("quad.png"), first);
}

TEST_F(UIImageNamed, UnknownNamesGiveNothing) {
    // The last name lacks its extension: quad.png exists, yet "quad" must not find it.
    for (const char* name : {"missing.png", "", "quad"})
        EXPECT_EQ(UIImage::imageNamed(name), nullptr) << name;
}

TEST(UIImageStretchable, KeepsThePictureAndClampsCapsInsideIt) {
    auto image = UIImage::imageWithData(jpegOfOrange());
    ASSERT_TRUE(image);
    struct Case {
        int left, top, expectedLeft, expectedTop;
    };
    // The picture is 16 x 8, so caps stop at 15 and 7, which leaves at least one pixel to stretch.
    // Negative caps become 0.
    const Case cases[] = {{14, 0, 14, 0}, {0, 3, 0, 3}, {40, 40, 15, 7}, {-2, -1, 0, 0}};
    for (const auto& c : cases) {
        auto stretchable = image->stretchableImageWithLeftCapWidth(c.left, c.top);
        EXPECT_EQ(stretchable->size(), image->size());
        // The same surface pointer means the pixels are shared, not copied.
        EXPECT_EQ(stretchable->cairoSurface(), image->cairoSurface());
        EXPECT_EQ(stretchable->leftCapWidth(), c.expectedLeft) << c.left;
        EXPECT_EQ(stretchable->topCapHeight(), c.expectedTop) << c.top;
    }
}

}  // namespace
