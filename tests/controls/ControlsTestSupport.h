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
#include "support/Pixels.h"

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
