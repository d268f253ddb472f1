/*
 * Draws the button shape, the dialog frame and the small mark, each built up in layers where later
 * fills cover earlier ones. The two draw functions paint into the current context and do nothing
 * when there is none, while facebookMarkImage() opens an image context of its own and closes it
 * again.
 */
#include "platform/kits/FBLook.h"

#include "platform/graphics/CGContext.h"
#include "platform/graphics/CGPath.h"
#include "platform/graphics/UIImage.h"
#include "platform/graphics/UIStringDrawing.h"

namespace {

struct ButtonColours {
    FBButtonLook look;
    UIColor top;
    UIColor bottom;
    UIColor border;
    double radius;
};

const ButtonColours kButtonColours[] = {
    {FBButtonLook::confirm, UIColor::colorWithRGB(111, 135, 186), UIColor::colorWithRGB(91, 116, 168),
     UIColor::colorWithRGB(41, 68, 126), 3},
    {FBButtonLook::decline, UIColor::colorWithRGB(250, 250, 250), UIColor::colorWithRGB(232, 232, 232),
     UIColor::colorWithRGB(153, 153, 153), 3},
    {FBButtonLook::connect, UIColor::colorWithRGB(98, 124, 180), UIColor::colorWithRGB(59, 89, 152),
     UIColor::colorWithRGB(29, 52, 104), 5},
};

const ButtonColours& coloursOf(FBButtonLook look) {
    for (const auto& colours : kButtonColours) {
        if (colours.look == look) return colours;
    }
    // A look without a row gets the first one, so the confirm colours should stay at the top of
    // the table.
    return kButtonColours[0];
}

// The two-tone fill of a rounded shape: light above, deeper below; pressed, the tones swap.
void fillTwoTone(CGContext& context, const CGRect& rect, const CGPath& shape, const UIColor& top,
                 const UIColor& bottom) {
    // The clip lasts until the state is restored; left in place, it would cut off the outer half
    // of the border stroked afterwards.
    context.saveGState();
    context.addPath(shape);
    context.clip();
    context.setFillColor(top);
    context.fillRect(CGRectMake(rect.minX(), rect.minY(), rect.width(), rect.height() / 2));
    context.setFillColor(bottom);
    // Takes what the upper half left over, so the two parts add up to the full height.
    context.fillRect(CGRectMake(rect.minX(), rect.midY(), rect.width(), rect.height() - rect.height() / 2));
    context.restoreGState();
}

}  // namespace

void drawFacebookButton(const CGRect& rect, FBButtonLook look, bool pressed) {
    CGContext* context = UIGraphicsGetCurrentContext();
    if (!context) return;
    const ButtonColours& colours = coloursOf(look);
    CGPath outline;
    // A line one point wide reaches half a point to each side of its path, so this inset keeps the
    // border inside the rectangle and on whole points.
    outline.addRoundedRect(CGRectInset(rect, 0.5, 0.5), colours.radius);
    fillTwoTone(*context, rect, outline, pressed ? colours.bottom : colours.top,
                pressed ? colours.top : colours.bottom);
    context->setStrokeColor(colours.border);
    context->setLineWidth(1);
    context->addPath(outline);
    context->strokePath();
}

void drawFacebookDialogFrame(const CGRect& panel, double titleBarHeight) {
    CGContext* context = UIGraphicsGetCurrentContext();
    if (!context) return;
    CGPath ring;
    ring.addRoundedRect(panel, 10);
    // Fills the whole panel; the page painted over it leaves only the outer ten points visible as
    // a ring.
    context->setFillColor(UIColor::colorWithRGB(82, 82, 82, 0.7));
    context->addPath(ring);
    context->fillPath();

    // This inset has to equal FBDialogView::kRing, since pageRect() places the content by that
    // constant; changing only one would shift the content off the white page.
    const CGRect page = CGRectInset(panel, 10, 10);
    context->setFillColor(UIColor::whiteColor());
    context->fillRect(page);
    const CGRect bar = CGRectMake(page.minX(), page.minY(), page.width(), titleBarHeight);
    context->setFillColor(fblook::kTitleBlue);
    context->fillRect(bar);
    context->setStrokeColor(fblook::kBlue);
    context->setLineWidth(1);
    context->strokeRect(CGRectInset(bar, 0.5, 0.5));
}

std::shared_ptr<UIImage> facebookMarkImage(double side, double gap) {
    // For a side of 20 and a gap of 8 the picture is 28 by 20 points, with the mark in the left 20
    // and the rest left clear.
    UIGraphicsBeginImageContext(CGSizeMake(side + gap, side), 2);
    CGContext* context = UIGraphicsGetCurrentContext();
    CGPath square;
    square.addRoundedRect(CGRectMake(0.5, 0.5, side - 1, side - 1), side / 6);
    context->setFillColor(UIColor::whiteColor());
    context->addPath(square);
    context->fillPath();
    CGPath inner;
    // Starts one point further in than the white square, which leaves a white rim one point wide.
    inner.addRoundedRect(CGRectMake(1.5, 1.5, side - 3, side - 3), side / 7);
    context->setFillColor(fblook::kBlue);
    context->addPath(inner);
    context->fillPath();
    // The letter sits low and to the right, as on Facebook's own mark.
    const UIFont font = UIFont::boldSystemFontOfSize(side * 0.95);
    context->setFillColor(UIColor::whiteColor());
    // With a side of 20 the letter's box starts at x 4, y 2.4 and is 16 by 20, so it runs 2.4
    // points past the bottom edge.
    drawInRect("f", CGRectMake(side * 0.2, side * 0.12, side * 0.8, side), font, UILineBreakModeClip,
               UITextAlignmentCenter);
    // The image has to be taken before the context ends.
    auto image = UIGraphicsGetImageFromCurrentImageContext();
    UIGraphicsEndImageContext();
    return image;
}
