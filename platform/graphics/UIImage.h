#pragma once
// A decoded picture shared by everyone who shows it. Pictures never change once made, so one
// instance may be drawn by any number of views and handed between threads.
#include <memory>
#include <string>
#include <string_view>

#include "platform/graphics/Geometry.h"

typedef struct _cairo_surface cairo_surface_t;

class UIImage {
public:
    // PNG, JPEG or GIF (its first frame); nullptr when the bytes are no picture we can read.
    static std::shared_ptr<UIImage> imageWithData(std::string_view bytes);
    // A picture of the application's resources ("images/<name>"), decoded once and then shared.
    // nullptr when there is no such picture.
    static std::shared_ptr<UIImage> imageNamed(const std::string& name);
    // Takes over a reference to an ARGB32 surface of `scale` pixels per point.
    static std::shared_ptr<UIImage> imageWithSurface(cairo_surface_t* surface, double scale);

    UIImage(cairo_surface_t* surface, double scale, int leftCapWidth, int topCapHeight);
    ~UIImage();
    UIImage(const UIImage&) = delete;
    UIImage& operator=(const UIImage&) = delete;

    // In points: the pixel size divided by the scale.
    CGSize size() const;
    double scale() const { return scale_; }
    int pixelWidth() const;
    int pixelHeight() const;

    // The picture as a PNG file; empty when encoding fails.
    std::string pngData() const;

    // The same picture, drawn into larger rectangles by stretching only the column right of the left
    // cap and the row below the top cap; a cap of 0 stretches the whole picture along that axis.
    std::shared_ptr<UIImage> stretchableImageWithLeftCapWidth(int leftCapWidth, int topCapHeight) const;
    int leftCapWidth() const { return leftCapWidth_; }
    int topCapHeight() const { return topCapHeight_; }
    bool isStretchable() const { return leftCapWidth_ > 0 || topCapHeight_ > 0; }

    // For drawing: premultiplied ARGB32, owned by the picture.
    cairo_surface_t* cairoSurface() const { return surface_; }

    // Forgets the pictures loaded by name, so a test can change the resources folder.
    static void resetNamedImagesForTests();

private:
    cairo_surface_t* surface_;
    double scale_;
    int leftCapWidth_;
    int topCapHeight_;
};

// The picture as a PNG file, as the phone's own function is called.
inline std::string UIImagePNGRepresentation(const std::shared_ptr<UIImage>& image) {
    return image ? image->pngData() : std::string();
}
