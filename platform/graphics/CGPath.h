#pragma once
// A path kept as its elements, so that it can be drawn and also walked: the position animations move a
// picture along a line or along a move plus one cubic curve. Arcs are stored as the cubic curves that
// draw them, as the drawing context stores them.
#include <array>
#include <vector>

#include "platform/graphics/Geometry.h"

enum class CGPathElementType { moveToPoint, addLineToPoint, addCurveToPoint, closeSubpath };

struct CGPathElement {
    CGPathElementType type;
    // moveToPoint and addLineToPoint use points[0]; addCurveToPoint holds the two control points and then
    // the end point; closeSubpath uses none.
    std::array<CGPoint, 3> points{};
    friend bool operator==(const CGPathElement&, const CGPathElement&) = default;
};

class CGPath {
public:
    void moveToPoint(double x, double y);
    // Starts a figure at the point when the path has none yet.
    void addLineToPoint(double x, double y);
    void addCurveToPoint(double cp1x, double cp1y, double cp2x, double cp2y, double x, double y);
    // A line from the current point towards (x1, y1), then an arc of the radius that turns to run along
    // the line from (x1, y1) to (x2, y2); it ends where the arc meets that second line.
    void addArcToPoint(double x1, double y1, double x2, double y2, double radius);
    void addRect(const CGRect& rect);
    // A closed rectangle with corners rounded by the radius, started at the middle of the left edge.
    void addRoundedRect(const CGRect& rect, double radius);
    void closeSubpath();

    const std::vector<CGPathElement>& elements() const { return elements_; }
    bool isEmpty() const { return elements_.empty(); }
    // The end of the last element; (0, 0) for an empty path.
    CGPoint currentPoint() const { return current_; }

private:
    void append(CGPathElementType type, std::array<CGPoint, 3> points);

    std::vector<CGPathElement> elements_;
    CGPoint current_;
    CGPoint figureStart_;
};
