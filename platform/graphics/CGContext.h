#pragma once
// The drawing context every view draws into: a Cairo surface seen in points, with a top-left origin and
// y growing downwards, as the phone's views draw. Colours, line width and opacity are part of the saved
// state, together with the transform and the clip.
#include <memory>
#include <vector>

#include "platform/graphics/CGPath.h"
#include "platform/graphics/Geometry.h"
#include "platform/graphics/UIColor.h"

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;
class UIImage;

enum CGPathDrawingMode { kCGPathFill, kCGPathEOFill, kCGPathStroke, kCGPathFillStroke, kCGPathEOFillStroke };

class CGContext {
public:
    // Draws onto an ARGB32 image surface of `scale` pixels per point.
    CGContext(cairo_surface_t* surface, double scale);
    ~CGContext();
    CGContext(const CGContext&) = delete;
    CGContext& operator=(const CGContext&) = delete;

    void saveGState();
    void restoreGState();

    void translateCTM(double tx, double ty);
    void scaleCTM(double sx, double sy);
    void rotateCTM(double angle);
    void concatCTM(const CGAffineTransform& transform);
    // From points of the current user space to the surface's pixels, the surface's scale included.
    CGAffineTransform getCTM() const;

    void setFillColor(const UIColor& color);
    void setStrokeColor(const UIColor& color);
    void setLineWidth(double width);
    // Multiplies everything drawn from now on, colours and pictures alike.
    void setAlpha(double alpha);
    const UIColor& fillColor() const { return state_.back().fill; }
    const UIColor& strokeColor() const { return state_.back().stroke; }
    double alpha() const { return state_.back().alpha; }

    void fillRect(const CGRect& rect);
    void strokeRect(const CGRect& rect);
    // Makes the rectangle transparent, whatever was drawn there.
    void clearRect(const CGRect& rect);

    void beginPath();
    void moveToPoint(double x, double y);
    void addLineToPoint(double x, double y);
    void addArcToPoint(double x1, double y1, double x2, double y2, double radius);
    void addCurveToPoint(double cp1x, double cp1y, double cp2x, double cp2y, double x, double y);
    void addRect(const CGRect& rect);
    void addPath(const CGPath& path);
    void closePath();
    // Each of these consumes the current path.
    void fillPath();
    void strokePath();
    void drawPath(CGPathDrawingMode mode);
    // Narrows the clip to the current path (consuming it) or to a rectangle.
    void clip();
    void clipToRect(const CGRect& rect);
    // The clip in user-space points, as a box.
    CGRect getClipBoundingBox() const;

    // A picture at its own size in points; a stretchable one is only ever drawn at its own size here.
    void drawImageAtPoint(const UIImage& image, CGPoint point, double alpha = 1);
    // A picture scaled into the rectangle; a stretchable picture keeps its caps and stretches its middle.
    void drawImageInRect(const UIImage& image, const CGRect& rect, double alpha = 1);

    // Everything drawn afterwards goes into a layer of its own that is laid on the context with `alpha`
    // at the end, so overlapping parts of a half-transparent view do not show through each other.
    void beginTransparencyLayer(double alpha);
    void endTransparencyLayer();

    double scale() const { return scale_; }
    cairo_surface_t* cairoSurface() const { return surface_; }
    // For the text drawing; the context keeps it.
    cairo_t* cairo() const { return cairo_; }

private:
    // How a state was entered, so that a restore never undoes a transparency layer and ending a layer
    // also ends the states saved inside it.
    enum class Entry { surface, saved, layer };
    struct State {
        UIColor fill = UIColor::blackColor();
        UIColor stroke = UIColor::blackColor();
        double alpha = 1;
        Entry entry = Entry::surface;
        double layerAlpha = 1;
    };
    void useColor(const UIColor& color);
    void replay(const std::vector<CGPathElement>& elements, size_t from);

    cairo_surface_t* surface_;
    cairo_t* cairo_;
    double scale_;
    std::vector<State> state_{State{}};
};

// The context views draw into now: the top of a per-thread stack, nullptr when nothing is drawing.
CGContext* UIGraphicsGetCurrentContext();
void UIGraphicsPushContext(CGContext* context);
void UIGraphicsPopContext();

// A transparent picture of `size` points at `scale` pixels per point to draw into; it becomes the
// current context until UIGraphicsEndImageContext.
void UIGraphicsBeginImageContext(CGSize size, double scale = 1);
// A copy of what has been drawn so far; nullptr when the current context is not an image context.
std::shared_ptr<UIImage> UIGraphicsGetImageFromCurrentImageContext();
void UIGraphicsEndImageContext();

// Fills the rectangle with the current context's fill colour.
void UIRectFill(const CGRect& rect);
