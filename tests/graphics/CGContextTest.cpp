/*
 * Draws small pictures through CGContext and the UIGraphics functions and checks single pixels
 * read straight from the cairo surface. In many tests drawn() opens an image context, hands the
 * current context to the test's drawing and returns the finished picture, from which pixelAt takes
 * one pixel as an Argb. The current context comes from a stack shared by the whole process, so
 * each begin or push must be matched, or a later test starts with a context left over.
 */
#include "platform/graphics/CGContext.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdint>

#include "platform/graphics/UIImage.h"

namespace {

struct Argb {
    int a, r, g, b;
    friend bool operator==(const Argb&, const Argb&) = default;
};

// GoogleTest finds this operator by the argument's type and uses it to print the channels when a
// comparison fails.
std::ostream& operator<<(std::ostream& out, const Argb& p) {
    return out << "argb(" << p.a << "," << p.r << "," << p.g << "," << p.b << ")";
}

// Premultiplied, as drawn.
Argb pixelAt(const UIImage& image, int x, int y) {
    // Cairo may still hold back drawing for the surface, so it must be flushed before its memory
    // is read directly.
    cairo_surface_t* surface = image.cairoSurface();
    cairo_surface_flush(surface);
    // The stride can be larger than four bytes times the width, so the row is found by counting
    // bytes and only then read as 32-bit pixels.
    const unsigned char* row =
        cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface);
    // Alpha sits in the top byte of the 32-bit number, then red, green and blue: 0xffff0000 gives
    // argb(255,255,0,0).
    const uint32_t p = reinterpret_cast<const uint32_t*>(row)[x];
    return {int(p >> 24), int(p >> 16 & 0xff), int(p >> 8 & 0xff), int(p & 0xff)};
}

// The picture must be taken before the context is ended, since afterwards there is no image
// context to take it from.
template <class Draw>
std::shared_ptr<UIImage> drawn(CGSize size, double scale, Draw draw) {
    UIGraphicsBeginImageContext(size, scale);
    draw(*UIGraphicsGetCurrentContext());
    auto image = UIGraphicsGetImageFromCurrentImageContext();
    UIGraphicsEndImageContext();
    return image;
}

TEST(CGContext, ImageContextsAreInPointsAtTheirScale) {
    for (double scale : {1.0, 2.0}) {
        auto image = drawn({30, 20}, scale, [](CGContext& context) {
            context.setFillColor(UIColor::redColor());
            context.fillRect(CGRectMake(10, 5, 10, 10));
        });
        ASSERT_TRUE(image);
        EXPECT_EQ(image->size(), CGSizeMake(30, 20));
        EXPECT_EQ(image->scale(), scale);
        EXPECT_EQ(image->pixelWidth(), int(30 * scale));
        // The filled square covers the same points at either scale.
        EXPECT_EQ(pixelAt(*image, int(10 * scale), int(5 * scale)), (Argb{255, 255, 0, 0})) << scale;
        // At scale 2 the square covers pixels 20 to 39 across and 10 to 29 down. So (39, 29) is
        // its last red pixel, while (40, 10) and (18, 10) lie outside.
        EXPECT_EQ(pixelAt(*image, int(20 * scale) - 1, int(15 * scale) - 1), (Argb{255, 255, 0, 0})) << scale;
        EXPECT_EQ(pixelAt(*image, int(20 * scale), int(5 * scale)), (Argb{0, 0, 0, 0})) << scale;
        EXPECT_EQ(pixelAt(*image, int(9 * scale), int(5 * scale)), (Argb{0, 0, 0, 0})) << scale;
    }
}

// Views that have no size yet still draw (into nothing) on their first pass.
TEST(CGContext, AnImageContextWithNoAreaGivesAnEmptyPicture) {
    // A negative width counts as no area and is reported as 0, not as -4.
    for (CGSize size : {CGSizeZero, CGSizeMake(-4, 10)}) {
        UIGraphicsBeginImageContext(size, 2);
        UIRectFill(CGRectMake(0, 0, 10, 10));
        auto image = UIGraphicsGetImageFromCurrentImageContext();
        UIGraphicsEndImageContext();
        ASSERT_TRUE(image);
        EXPECT_EQ(image->pixelWidth(), 0);
        EXPECT_EQ(image->size().width, 0);
    }
}

TEST(CGContext, RestoringBringsBackColoursAlphaTransformAndClip) {
    auto image = drawn({40, 10}, 1, [](CGContext& context) {
        context.setFillColor(UIColor::blueColor());
        // If any of the changes up to the restore survived, the last fill would go wrong: red,
        // half transparent, moved past the 40-point picture or clipped to one point.
        context.saveGState();
        context.setFillColor(UIColor::redColor());
        context.setAlpha(0.5);
        context.translateCTM(100, 0);
        context.clipToRect(CGRectMake(0, 0, 1, 1));
        context.restoreGState();
        context.fillRect(CGRectMake(0, 0, 10, 10));
        EXPECT_EQ(context.fillColor(), UIColor::blueColor());
        EXPECT_EQ(context.alpha(), 1);
    });
    EXPECT_EQ(pixelAt(*image, 5, 5), (Argb{255, 0, 0, 255}));
}

TEST(CGContext, AnUnmatchedRestoreKeepsTheSurfaceScale) {
    UIGraphicsBeginImageContext({10, 10}, 2);
    CGContext& context = *UIGraphicsGetCurrentContext();
    context.saveGState();
    context.restoreGState();
    // One restore more than there were saves. It must not take away the surface's own scale, or
    // everything after it would be drawn at half size.
    context.restoreGState();
    EXPECT_EQ(context.getCTM(), CGAffineTransformMakeScale(2, 2));
    UIGraphicsEndImageContext();
}

TEST(CGContext, AlphaAndColourOpacityMultiply) {
    auto image = drawn({10, 10}, 1, [](CGContext& context) {
        context.setAlpha(0.5);
        context.setFillColor(UIColor::colorWithRed(1, 1, 1, 0.5));
        context.fillRect(CGRectMake(0, 0, 10, 10));
    });
    const Argb p = pixelAt(*image, 5, 5);
    // Half of a half is a quarter: 255 * 0.25 = 63.75, with one step allowed for rounding.
    // Premultiplied white has colour channels equal to its alpha.
    EXPECT_NEAR(p.a, 64, 1);
    EXPECT_EQ(p.r, p.a);
}

// Overlapping parts of a half-transparent view must not show through each other.
TEST(CGContext, TransparencyLayerAppliesItsAlphaOnceOverOverlaps) {
    auto image = drawn({30, 10}, 1, [](CGContext& context) {
        // The two fills overlap from 10 to 20, so pixel 5 is painted once and pixel 15 twice.
        // Inside the layer both are opaque red, and ending it halves them alike to about 128. With
        // the alpha applied to each fill, pixel 15 would reach about 191.
        context.beginTransparencyLayer(0.5);
        context.setFillColor(UIColor::redColor());
        context.fillRect(CGRectMake(0, 0, 20, 10));
        context.fillRect(CGRectMake(10, 0, 20, 10));
        context.saveGState();  // left open: ending the layer ends it too
        context.endTransparencyLayer();
        context.restoreGState();
        EXPECT_EQ(context.getCTM(), CGAffineTransformIdentity);
    });
    EXPECT_EQ(pixelAt(*image, 5, 5), pixelAt(*image, 15, 5));
    EXPECT_NEAR(pixelAt(*image, 15, 5).a, 128, 1);
}

TEST(CGContext, PathsFillStrokeAndClip) {
    auto image = drawn({30, 30}, 1, [](CGContext& context) {
        context.setStrokeColor(UIColor::greenColor());
        context.setLineWidth(2);
        // Stroked before the clip is set, which would cut it away. The line is 2 wide around x = 1
        // and so fills pixels 0 and 1 completely, with no blended edge.
        context.strokeRect(CGRectMake(1, 1, 28, 28));
        context.beginPath();
        // The triangle lies above the diagonal from (5, 5) to (25, 25), where x is greater than y.
        context.moveToPoint(5, 5);
        context.addLineToPoint(25, 5);
        context.addLineToPoint(25, 25);
        context.closePath();
        context.clip();
        context.setFillColor(UIColor::redColor());
        context.fillRect(CGRectMake(0, 0, 30, 30));
        // The bounding box is the whole square around the triangle, even though only half of it
        // can be painted.
        EXPECT_EQ(context.getClipBoundingBox(), CGRectMake(5, 5, 20, 20));
    });
    EXPECT_EQ(pixelAt(*image, 0, 15), (Argb{255, 0, 255, 0}));  // the stroke, half outside the rectangle
    EXPECT_EQ(pixelAt(*image, 20, 8), (Argb{255, 255, 0, 0}));  // inside the clipping triangle
    EXPECT_EQ(pixelAt(*image, 8, 20), (Argb{0, 0, 0, 0}));      // outside it
}

// A picture shrunk to a fraction (a server's 100-point picture in a 35-point icon box) must average its
// pixels rather than pick some of them.
TEST(CGContext, PicturesShrunkFarAreAveraged) {
    auto stripes = drawn({10, 10}, 1, [](CGContext& context) {
        context.setFillColor(UIColor::whiteColor());
        context.fillRect(CGRectMake(0, 0, 10, 10));
        context.setFillColor(UIColor::blackColor());
        // Black on the even columns, white on the odd ones, so the true average is 127.5.
        for (int x = 0; x < 10; x += 2) context.fillRect(CGRectMake(x, 0, 1, 10));
    });
    for (double scale : {1.0, 2.0}) {
        auto image = drawn({2, 2}, scale, [&](CGContext& context) {
            context.drawImageInRect(*stripes, CGRectMake(0, 0, 2, 2));
        });
        const Argb p = pixelAt(*image, 0, 0);
        EXPECT_EQ(p.a, 255) << scale;
        // Picking single source pixels would give 0 or 255, both far outside the tolerance. The
        // wide margin is needed at scale 2, where a pixel covers only 2.5 columns and black and
        // white cannot balance exactly.
        EXPECT_NEAR(p.r, 128, 40) << scale;
    }
}

TEST(UIGraphicsContextStack, CurrentContextFollowsPushesAndImageContexts) {
    // Holds only if the tests before this one have closed all their contexts.
    EXPECT_EQ(UIGraphicsGetCurrentContext(), nullptr);
    EXPECT_EQ(UIGraphicsGetImageFromCurrentImageContext(), nullptr);
    UIGraphicsBeginImageContext({10, 10});
    CGContext* image = UIGraphicsGetCurrentContext();
    ASSERT_TRUE(image);

    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 4, 4);
    CGContext window(surface, 1);
    // Gives up only the test's reference; the context must hold one of its own to go on using the
    // surface.
    cairo_surface_destroy(surface);
    UIGraphicsPushContext(&window);
    EXPECT_EQ(UIGraphicsGetCurrentContext(), &window);
    // Only the context on top counts: the image context below the window's is not looked for.
    EXPECT_EQ(UIGraphicsGetImageFromCurrentImageContext(), nullptr);
    UIGraphicsEndImageContext();  // not the image context on top: nothing happens
    EXPECT_EQ(UIGraphicsGetCurrentContext(), &window);
    UIGraphicsPopContext();

    EXPECT_EQ(UIGraphicsGetCurrentContext(), image);
    UIGraphicsPopContext();  // an image context ends only by its own call
    EXPECT_EQ(UIGraphicsGetCurrentContext(), image);
    UIGraphicsEndImageContext();
    EXPECT_EQ(UIGraphicsGetCurrentContext(), nullptr);
    UIRectFill(CGRectMake(0, 0, 1, 1));  // with nothing to draw into, nothing happens
}

TEST(CGContext, SnapshotIsACopyOfWhatWasDrawnSoFar) {
    UIGraphicsBeginImageContext({4, 4});
    CGContext& context = *UIGraphicsGetCurrentContext();
    context.setFillColor(UIColor::redColor());
    UIRectFill(CGRectMake(0, 0, 4, 4));
    // The picture must have pixels of its own; if it shared the context's surface, the blue fill
    // below would change it as well.
    auto first = UIGraphicsGetImageFromCurrentImageContext();
    context.setFillColor(UIColor::blueColor());
    UIRectFill(CGRectMake(0, 0, 4, 4));
    auto second = UIGraphicsGetImageFromCurrentImageContext();
    UIGraphicsEndImageContext();
    EXPECT_EQ(pixelAt(*first, 1, 1), (Argb{255, 255, 0, 0}));
    EXPECT_EQ(pixelAt(*second, 1, 1), (Argb{255, 0, 0, 255}));
}

}  // namespace
