/*
 * Paints the gloss behind bars and the buttons on them, from gradients mixed out of one or two
 * given colours. Both drawing functions first put a shape into the context's path and then call
 * `fillVertical`, which fills that path and leaves it empty.
 */
#include "platform/ui/UIBarDrawing.h"

#include <cairo.h>

#include "platform/graphics/CGContext.h"
#include "platform/graphics/CGPath.h"
#include "platform/graphics/UIFont.h"
#include "platform/graphics/UIStringDrawing.h"

namespace {

UIColor mix(const UIColor& a, const UIColor& b, double t) {
    return UIColor::colorWithRed(a.red + (b.red - a.red) * t, a.green + (b.green - a.green) * t,
                                 a.blue + (b.blue - a.blue) * t, a.alpha + (b.alpha - a.alpha) * t);
}

// `rect` only places the two ends of the gradient; what gets filled is the current path. The
// context's alpha is multiplied into the stops because the colours go straight to cairo.
void fillVertical(CGContext& context, const CGRect& rect, const UIColor& top, const UIColor& bottom) {
    cairo_t* cr = context.cairo();
    cairo_pattern_t* pattern = cairo_pattern_create_linear(0, rect.minY(), 0, rect.maxY());
    cairo_pattern_add_color_stop_rgba(pattern, 0, top.red, top.green, top.blue, top.alpha * context.alpha());
    cairo_pattern_add_color_stop_rgba(pattern, 1, bottom.red, bottom.green, bottom.blue,
                                      bottom.alpha * context.alpha());
    cairo_set_source(cr, pattern);
    cairo_fill_preserve(cr);
    cairo_new_path(cr);
    cairo_pattern_destroy(pattern);
}

CGPath buttonOutline(const CGRect& rect, bool pointedLeft) {
    constexpr double radius = 5;
    CGPath path;
    if (!pointedLeft) {
        path.addRoundedRect(rect, radius);
        return path;
    }
    const double left = rect.minX(), top = rect.minY();
    const double right = rect.maxX(), bottom = rect.maxY();
    // The point is 10 deep. For a 60 by 30 rect at the origin the outline runs from (0, 15) to
    // (10, 0), round both right corners, to (10, 30) and back.
    const double point = left + 10;
    path.moveToPoint(left, rect.midY());
    path.addLineToPoint(point, top);
    path.addArcToPoint(right, top, right, bottom, radius);
    path.addArcToPoint(right, bottom, point, bottom, radius);
    path.addLineToPoint(point, bottom);
    path.closeSubpath();
    return path;
}

}  // namespace

void drawGloss(CGContext& context, const CGRect& rect, const UIColor& top, const UIColor& bottom) {
    const UIColor middle = mix(top, bottom, 0.5);
    CGRect upper = rect, lower = rect;
    upper.size.height = rect.size.height / 2;
    lower.origin.y += upper.size.height;
    lower.size.height -= upper.size.height;
    context.beginPath();
    context.addRect(upper);
    // The upper half ends slightly whiter than `middle`, where the lower half begins, and that
    // step makes the visible edge of the gloss.
    fillVertical(context, upper, mix(top, UIColor::whiteColor(), 0.25),
                 mix(middle, UIColor::whiteColor(), 0.1));
    context.beginPath();
    context.addRect(lower);
    fillVertical(context, lower, middle, bottom);
}

void drawBarButton(CGContext& context, const CGRect& rect, const UIColor& tint, const std::string& title,
                   bool pointedLeft, bool pressed) {
    // Half a unit in, the 1-wide border stays inside `rect` and, at scale 1 with whole
    // coordinates, covers whole pixels.
    const CGRect body = CGRectInset(rect, 0.5, 0.5);
    const UIColor face = pressed ? mix(tint, UIColor::blackColor(), 0.3) : tint;
    context.saveGState();
    context.addPath(buttonOutline(body, pointedLeft));
    fillVertical(context, body, mix(face, UIColor::whiteColor(), 0.3),
                 mix(face, UIColor::blackColor(), 0.15));
    // The fill used up the path, so the border needs the outline again.
    context.addPath(buttonOutline(body, pointedLeft));
    context.setStrokeColor(mix(tint, UIColor::blackColor(), 0.55));
    context.setLineWidth(1);
    context.strokePath();

    const UIFont font = UIFont::boldSystemFontOfSize(12);
    const CGSize size = sizeWithFont(title, font);
    // Leaving out 5 on the left moves the title's centre 2.5 to the right, towards the middle of
    // the pointed body.
    const double textLeft = rect.minX() + (pointedLeft ? 5 : 0);
    const CGRect line = CGRectMake(textLeft, rect.midY() - size.height / 2,
                                   rect.size.width - (pointedLeft ? 5 : 0), size.height);
    context.setFillColor(UIColor::colorWithWhite(0, 0.5));
    // The shadow goes first, one unit higher, so that the white title covers it.
    drawInRect(title, CGRectOffset(line, 0, -1), font, UILineBreakModeTailTruncation, UITextAlignmentCenter);
    context.setFillColor(UIColor::whiteColor());
    drawInRect(title, line, font, UILineBreakModeTailTruncation, UITextAlignmentCenter);
    context.restoreGState();
}
