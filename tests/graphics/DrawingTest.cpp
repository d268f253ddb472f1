// Small scenes drawn the way the screens draw them, compared with reference pictures.
#include <cairo.h>
#include <gtest/gtest.h>

#include "platform/graphics/CGContext.h"
#include "platform/graphics/UIImage.h"
#include "platform/graphics/UIStringDrawing.h"
#include "support/ReferenceImage.h"

namespace {

// Edges are antialiased: a shade of difference on a few edge pixels is a new rasteriser, not a fault.
constexpr ReferenceTolerance kEdgeShades{8, 0.002};
// Text also moves with the font library's hinting; a wrong break or a lost ellipsis is far more pixels.
constexpr ReferenceTolerance kTextShades{24, 0.001};

std::string reference(const std::string& name) {
    return "graphics/references/" + name;
}

template <class Draw>
std::shared_ptr<UIImage> drawn(CGSize size, double scale, Draw draw) {
    UIGraphicsBeginImageContext(size, scale);
    CGContext& context = *UIGraphicsGetCurrentContext();
    context.setFillColor(UIColor::whiteColor());
    context.fillRect({{0, 0}, size});
    draw(context);
    auto image = UIGraphicsGetImageFromCurrentImageContext();
    UIGraphicsEndImageContext();
    return image;
}

// A picture made of four flat bands, so stretching shows which columns were repeated.
std::shared_ptr<UIImage> bandedPicture(CGSize size, std::vector<std::pair<double, UIColor>> bands) {
    UIGraphicsBeginImageContext(size);
    CGContext& context = *UIGraphicsGetCurrentContext();
    double x = 0;
    for (const auto& [width, color] : bands) {
        context.setFillColor(color);
        context.fillRect(CGRectMake(x, 0, width, size.height));
        x += width;
    }
    context.setFillColor(UIColor::blackColor());
    context.fillRect(CGRectMake(0, 0, size.width, 1));
    auto image = UIGraphicsGetImageFromCurrentImageContext();
    UIGraphicsEndImageContext();
    return image;
}

void drawToastBox(CGContext& context, const CGRect& bounds) {
    CGPath box;
    box.addRoundedRect(CGRectInset(bounds, 5, 5), 5);
    context.addPath(box);
    context.setFillColor(UIColor::colorWithRed(0, 0, 0, 0.95));
    context.setStrokeColor(UIColor::colorWithRed(0, 0, 0, 0.5));
    context.setLineWidth(5);
    context.drawPath(kCGPathFillStroke);
}

TEST(DrawingScenes, RoundedBoxFilledAndStrokedInOneStep) {
    for (double scale : {1.0, 2.0}) {
        auto image = drawn({120, 60}, scale, [](CGContext& context) {
            drawToastBox(context, CGRectMake(0, 0, 120, 60));
            // The same box built point by point in the context, in colour, below a translation.
            context.translateCTM(30, 15);
            context.moveToPoint(0, 15);
            context.addArcToPoint(0, 0, 30, 0, 10);
            context.addArcToPoint(60, 0, 60, 15, 10);
            context.addArcToPoint(60, 30, 30, 30, 10);
            context.addArcToPoint(0, 30, 0, 15, 10);
            context.closePath();
            context.setFillColor(UIColor::colorWithRGB(7, 103, 186));
            context.setStrokeColor(UIColor::colorWithRGB(27, 134, 0));
            context.setLineWidth(2);
            context.drawPath(kCGPathFillStroke);
        });
        const std::string name = scale == 1 ? "rounded-box.png" : "rounded-box@2x.png";
        EXPECT_TRUE(matchesReferenceImage(image->cairoSurface(), reference(name), kEdgeShades));
    }
}

TEST(DrawingScenes, PicturesScaledAndClipped) {
    auto picture = bandedPicture({20, 20}, {{5, UIColor::redColor()},
                                            {5, UIColor::greenColor()},
                                            {5, UIColor::blueColor()},
                                            {5, UIColor::colorWithRGB(143, 90, 0)}});
    auto image = drawn({120, 50}, 1, [&](CGContext& context) {
        context.drawImageAtPoint(*picture, {5, 5});
        // An icon scaled into its 35 x 35 box.
        context.drawImageInRect(*picture, CGRectMake(30, 5, 35, 35));
        // The same icon cut by a clip and drawn half transparent.
        context.saveGState();
        context.clipToRect(CGRectMake(80, 10, 20, 25));
        context.drawImageInRect(*picture, CGRectMake(75, 5, 35, 35), 0.5);
        context.restoreGState();
        // After the restore the clip is gone again.
        context.drawImageAtPoint(*picture, {100, 28});
    });
    EXPECT_TRUE(matchesReferenceImage(image->cairoSurface(), reference("pictures.png"), kEdgeShades));
}

TEST(DrawingScenes, StretchablePictureKeepsItsCaps) {
    // 14 points of left cap, one point that stretches, 5 points of right cap; no top cap.
    auto button = bandedPicture({20, 10}, {{14, UIColor::colorWithRGB(36, 68, 0)},
                                           {1, UIColor::colorWithRGB(135, 0, 0)},
                                           {5, UIColor::blueColor()}})
                      ->stretchableImageWithLeftCapWidth(14, 0);
    auto image = drawn({130, 60}, 1, [&](CGContext& context) {
        context.drawImageInRect(*button, CGRectMake(5, 5, 120, 30));
        context.drawImageAtPoint(*button, {5, 40});
        // Narrower than its caps: the caps give way, nothing is drawn outside the rectangle.
        context.drawImageInRect(*button, CGRectMake(40, 40, 12, 15));
    });
    EXPECT_TRUE(matchesReferenceImage(image->cairoSurface(), reference("stretchable.png"), kEdgeShades));
}

TEST(DrawingScenes, TextInRectanglesWithTruncationAndAlignment) {
    const std::string sentence = "The quick brown fox jumps over the lazy dog";
    auto image = drawn({240, 200}, 1, [&](CGContext& context) {
        struct Line {
            CGRect rect;
            UIFont font;
            UILineBreakMode mode;
            UITextAlignment alignment;
        };
        const Line cases[] = {
            {CGRectMake(5, 5, 100, 14), UIFont::boldSystemFontOfSize(12), UILineBreakModeTailTruncation,
             UITextAlignmentLeft},
            {CGRectMake(5, 22, 100, 14), UIFont::boldSystemFontOfSize(12), UILineBreakModeHeadTruncation,
             UITextAlignmentRight},
            {CGRectMake(5, 39, 100, 14), UIFont::systemFontOfSize(12), UILineBreakModeMiddleTruncation,
             UITextAlignmentCenter},
            {CGRectMake(5, 56, 100, 30), UIFont::fontWithName("Helvetica-Oblique", 12),
             UILineBreakModeTailTruncation, UITextAlignmentLeft},
            {CGRectMake(5, 90, 100, 30), UIFont::systemFontOfSize(11), UILineBreakModeWordWrap,
             UITextAlignmentCenter},
            {CGRectMake(5, 125, 100, 70), UIFont::systemFontOfSize(14), UILineBreakModeCharacterWrap,
             UITextAlignmentLeft},
        };
        for (const auto& c : cases) {
            context.setFillColor(UIColor::lightGrayColor());
            context.fillRect(c.rect);
            context.setFillColor(UIColor::colorWithRGB(7, 103, 186));
            drawInRect(sentence, c.rect, c.font, c.mode, c.alignment);
        }
        context.setFillColor(UIColor::blackColor());
        const CGSize name = drawAtPoint("Dragon", {115, 5}, UIFont::boldSystemFontOfSize(14));
        context.setFillColor(UIColor::colorWithRGB(141, 0, 0));
        drawAtPoint("(Locked)", {115 + name.width + 5, 5}, UIFont::boldSystemFontOfSize(14));
        context.setFillColor(UIColor::colorWithRGB(0, 126, 4));
        drawInRect("Buy For\n\u00a51,000", CGRectMake(115, 30, 100, 30), UIFont::boldSystemFontOfSize(10),
                   UILineBreakModeTailTruncation);
    });
    EXPECT_TRUE(matchesReferenceImage(image->cairoSurface(), reference("text.png"), kTextShades));
}

}  // namespace
