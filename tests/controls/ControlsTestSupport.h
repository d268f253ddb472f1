#pragma once
// What the control suites share: a fresh application with a key window on the manual clock, and
// pictures of views to look at.
#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "platform/foundation/RunLoop.h"
#include "platform/graphics/CGContext.h"
#include "platform/graphics/UIImage.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIResponder.h"
#include "platform/ui/UIWindow.h"

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        RunLoop::main().reset();
        RunLoop::main().useManualClock();
        UIApplication::resetForTests();
        window = std::make_shared<UIWindow>();
        window->setBackgroundColor(UIColor::whiteColor());
        window->makeKeyAndVisible();
    }
    void TearDown() override {
        UIApplication::resetForTests();
        RunLoop::main().reset();
        RunLoop::main().useSystemClock();
    }
    void tap(CGPoint point) {
        window->beginTouch(point);
        window->endTouch(point);
    }

    std::shared_ptr<UIWindow> window;
};

struct Pixel {
    int red, green, blue, alpha;
    friend bool operator==(const Pixel&, const Pixel&) = default;
};

inline Pixel pixelAt(const UIImage& image, int x, int y) {
    cairo_surface_t* surface = image.cairoSurface();
    cairo_surface_flush(surface);
    const unsigned char* p =
        cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface) + 4 * x;
    return {p[2], p[1], p[0], p[3]};
}

// The view alone, on nothing, at one pixel per point.
inline std::shared_ptr<UIImage> pictureOf(UIView& view) {
    view.layoutIfNeeded();
    UIGraphicsBeginImageContext(view.bounds().size);
    view.renderInContext(*UIGraphicsGetCurrentContext());
    auto picture = UIGraphicsGetImageFromCurrentImageContext();
    UIGraphicsEndImageContext();
    return picture;
}

// The box around every pixel that differs from the top-left one; empty when all are alike.
inline CGRect inkBox(const UIImage& image) {
    const Pixel paper = pixelAt(image, 0, 0);
    int left = image.pixelWidth(), top = image.pixelHeight(), right = -1, bottom = -1;
    for (int y = 0; y < image.pixelHeight(); ++y) {
        for (int x = 0; x < image.pixelWidth(); ++x) {
            if (pixelAt(image, x, y) == paper) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    if (right < 0) return CGRectZero;
    return CGRectMake(left, top, right - left + 1, bottom - top + 1);
}
