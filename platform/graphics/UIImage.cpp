/*
 * Decodes picture bytes with stb_image into Cairo image surfaces and wraps them in shared UIImage
 * objects. imageNamed reads a resource file, passes its bytes through imageWithData and keeps the
 * result in a process-wide map guarded by a mutex. Each UIImage owns one reference to its surface
 * and gives it up in its destructor, so several images can share the same pixels, as stretchable
 * copies do.
 */
#include "platform/graphics/UIImage.h"

#include <cairo.h>
#include <stb_image.h>

#include <cstdint>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>

#include "platform/foundation/Resources.h"

namespace {

// Cairo refuses image surfaces larger than this on either side.
constexpr int kMaxSurfaceSide = 32767;

// Frees stb's buffer on each way out of imageWithData. A failed decode leaves data null, which
// stbi_image_free accepts.
struct StbPixels {
    unsigned char* data = nullptr;
    int width = 0;
    int height = 0;
    ~StbPixels() { stbi_image_free(data); }
};

uint32_t premultipliedArgb(const unsigned char* rgba) {
    const uint32_t alpha = rgba[3];
    // Adding 127 rounds to the nearest value: a channel of 200 at alpha 128 gives (25600 + 127) /
    // 255 = 100. A full channel of 255 gives alpha itself, so no channel exceeds alpha, as
    // premultiplied pixels require.
    auto premultiply = [alpha](uint32_t channel) { return (channel * alpha + 127) / 255; };
    return alpha << 24 | premultiply(rgba[0]) << 16 | premultiply(rgba[1]) << 8 | premultiply(rgba[2]);
}

// stb gives straight RGBA bytes; Cairo draws premultiplied native-endian ARGB words.
cairo_surface_t* surfaceFromRgba(const StbPixels& pixels) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pixels.width, pixels.height);
    // Cairo reports failure through an error surface rather than null, so the status has to be
    // asked for.
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return nullptr;
    }
    cairo_surface_flush(surface);
    unsigned char* rows = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < pixels.height; ++y) {
        // Rows are found by Cairo's own stride, while stb packs its rows at exactly width * 4
        // bytes.
        auto* row = reinterpret_cast<uint32_t*>(rows + y * stride);
        const unsigned char* source = pixels.data + size_t(y) * pixels.width * 4;
        for (int x = 0; x < pixels.width; ++x) row[x] = premultipliedArgb(source + x * 4);
    }
    // Tells Cairo that the pixels were changed behind its back, so it drops anything it derived
    // from them earlier.
    cairo_surface_mark_dirty(surface);
    return surface;
}

std::string fileContents(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    // An unreadable file becomes an empty string, which imageWithData answers with nullptr.
    if (!file) return {};
    std::ostringstream contents;
    contents << file.rdbuf();
    return contents.str();
}

// Cairo calls this repeatedly with successive pieces of the PNG; closure is the string that
// pngData passed in.
cairo_status_t appendToString(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

struct NamedImages {
    std::mutex lock;
    std::map<std::string, std::shared_ptr<UIImage>> byName;
};

NamedImages& namedImages() {
    static NamedImages images;
    return images;
}

}  // namespace

std::shared_ptr<UIImage> UIImage::imageWithData(std::string_view bytes) {
    // stb takes the length as an int, so longer input is refused before the cast below.
    if (bytes.empty() || bytes.size() > size_t(INT32_MAX)) return nullptr;
    StbPixels pixels;
    int channels = 0;
    // The final 4 asks for RGBA whatever the file holds, so surfaceFromRgba can count on four
    // bytes a pixel.
    pixels.data = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()), int(bytes.size()),
                                        &pixels.width, &pixels.height, &channels, 4);
    if (!pixels.data || pixels.width > kMaxSurfaceSide || pixels.height > kMaxSurfaceSide) return nullptr;
    cairo_surface_t* surface = surfaceFromRgba(pixels);
    if (!surface) return nullptr;
    return std::make_shared<UIImage>(surface, 1.0, 0, 0);
}

std::shared_ptr<UIImage> UIImage::imageNamed(const std::string& name) {
    NamedImages& images = namedImages();
    {
        std::lock_guard guard(images.lock);
        if (auto found = images.byName.find(name); found != images.byName.end()) return found->second;
    }
    // Decoded outside the lock; should two threads race for the same name, the first one kept wins.
    auto image = imageWithData(fileContents(resourcesDirectory() + "/images/" + name));
    // Failures are not kept, so a later call for the same name tries the file again.
    if (!image) return nullptr;
    std::lock_guard guard(images.lock);
    return images.byName.emplace(name, image).first->second;
}

std::shared_ptr<UIImage> UIImage::imageWithSurface(cairo_surface_t* surface, double scale) {
    return std::make_shared<UIImage>(surface, scale, 0, 0);
}

UIImage::UIImage(cairo_surface_t* surface, double scale, int leftCapWidth, int topCapHeight)
    : surface_(surface), scale_(scale), leftCapWidth_(leftCapWidth), topCapHeight_(topCapHeight) {}

UIImage::~UIImage() {
    cairo_surface_destroy(surface_);
}

int UIImage::pixelWidth() const {
    return cairo_image_surface_get_width(surface_);
}
int UIImage::pixelHeight() const {
    return cairo_image_surface_get_height(surface_);
}

CGSize UIImage::size() const {
    return {pixelWidth() / scale_, pixelHeight() / scale_};
}

std::string UIImage::pngData() const {
    std::string png;
    if (cairo_surface_write_to_png_stream(surface_, appendToString, &png) != CAIRO_STATUS_SUCCESS) return {};
    return png;
}

std::shared_ptr<UIImage> UIImage::stretchableImageWithLeftCapWidth(int leftCapWidth, int topCapHeight) const {
    // Caps are in points; the stretched column and row must lie inside the picture.
    const CGSize points = size();
    // On a picture 20 points wide, a cap of 30 becomes 19, which leaves one column to stretch.
    const int left = std::clamp(leftCapWidth, 0, std::max(0, int(points.width) - 1));
    const int top = std::clamp(topCapHeight, 0, std::max(0, int(points.height) - 1));
    // The new image destroys its surface reference on its own, so it needs one besides ours.
    return std::make_shared<UIImage>(cairo_surface_reference(surface_), scale_, left, top);
}

void UIImage::resetNamedImagesForTests() {
    NamedImages& images = namedImages();
    std::lock_guard guard(images.lock);
    images.byName.clear();
}
