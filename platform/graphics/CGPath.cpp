/*
 * Builds a path as a flat list of elements while tracking two points: the current end and the
 * start of the open figure. Each public method goes through append, which only stores, so the
 * callers keep both points up to date. Arc corners are reduced to a line plus cubic curves, and
 * rectangles are composed from the same primitives, which makes the order of their calls the order
 * of drawing.
 */
#include "platform/graphics/CGPath.h"

#include <cmath>

namespace {

CGPoint minus(CGPoint a, CGPoint b) {
    return {a.x - b.x, a.y - b.y};
}
CGPoint plus(CGPoint a, CGPoint b) {
    return {a.x + b.x, a.y + b.y};
}
CGPoint times(CGPoint a, double k) {
    return {a.x * k, a.y * k};
}
double length(CGPoint v) {
    return std::hypot(v.x, v.y);
}
double cross(CGPoint a, CGPoint b) {
    return a.x * b.y - a.y * b.x;
}

// One cubic curve per quarter turn at most keeps the curve within a hair of the circle.
void appendArc(CGPath& path, CGPoint centre, double radius, double startAngle, double sweep) {
    // The small subtraction stops rounding error from splitting an exact quarter turn in two; the
    // minimum of 1 avoids dividing by zero when sweep is 0.
    const int pieces = std::max(1, int(std::ceil(std::fabs(sweep) / (M_PI / 2) - 1e-9)));
    const double step = sweep / pieces;
    // The sign follows step, so the same control point formulas serve both directions. For a
    // quarter turn of radius 1, 4/3 * tan(22.5°) gives about 0.552.
    const double handle = radius * 4.0 / 3.0 * std::tan(step / 4);
    for (int i = 0; i < pieces; ++i) {
        const double a0 = startAngle + i * step, a1 = a0 + step;
        const CGPoint p0 = {centre.x + radius * std::cos(a0), centre.y + radius * std::sin(a0)};
        const CGPoint p1 = {centre.x + radius * std::cos(a1), centre.y + radius * std::sin(a1)};
        // The first point of the piece is not stored, so the path must already end there;
        // addArcToPoint draws its line to the tangent point first.
        path.addCurveToPoint(p0.x - handle * std::sin(a0), p0.y + handle * std::cos(a0),
                             p1.x + handle * std::sin(a1), p1.y - handle * std::cos(a1), p1.x, p1.y);
    }
}

}  // namespace

void CGPath::append(CGPathElementType type, std::array<CGPoint, 3> points) {
    elements_.push_back({type, points});
}

void CGPath::moveToPoint(double x, double y) {
    append(CGPathElementType::moveToPoint, {CGPoint{x, y}});
    current_ = figureStart_ = {x, y};
}

void CGPath::addLineToPoint(double x, double y) {
    if (isEmpty()) return moveToPoint(x, y);
    append(CGPathElementType::addLineToPoint, {CGPoint{x, y}});
    current_ = {x, y};
}

void CGPath::addCurveToPoint(double cp1x, double cp1y, double cp2x, double cp2y, double x, double y) {
    // A curve needs a start, so on an empty path it begins at its own first control point.
    if (isEmpty()) moveToPoint(cp1x, cp1y);
    append(CGPathElementType::addCurveToPoint, {CGPoint{cp1x, cp1y}, CGPoint{cp2x, cp2y}, CGPoint{x, y}});
    current_ = {x, y};
}

void CGPath::addArcToPoint(double x1, double y1, double x2, double y2, double radius) {
    const CGPoint corner{x1, y1}, end{x2, y2};
    if (isEmpty()) return moveToPoint(x1, y1);
    const CGPoint in = minus(current_, corner), out = minus(end, corner);
    // Positive when the path turns from +x towards +y, which is the direction of growing angles.
    const double turn = cross(minus(corner, current_), out);
    // A corner with no turn, or a radius of nothing, leaves a plain line to the corner.
    if (radius <= 0 || length(in) == 0 || length(out) == 0 || std::fabs(turn) < 1e-12)
        return addLineToPoint(x1, y1);
    const CGPoint u = times(in, 1 / length(in)), v = times(out, 1 / length(out));
    const double angle = std::acos(std::clamp(u.x * v.x + u.y * v.y, -1.0, 1.0));
    // Distance from the corner to each tangent point. From (0, 0) round (10, 0) towards (10, 10)
    // with radius 2, angle is 90° and reach is 2, so the line stops at (8, 0), the centre is (8,
    // 2) and the arc ends at (10, 2).
    const double reach = radius / std::tan(angle / 2);
    const CGPoint tangentIn = plus(corner, times(u, reach));
    const CGPoint bisector = plus(u, v);
    const CGPoint centre = plus(corner, times(bisector, radius / std::sin(angle / 2) / length(bisector)));
    addLineToPoint(tangentIn.x, tangentIn.y);
    const double startAngle = std::atan2(tangentIn.y - centre.y, tangentIn.x - centre.x);
    const double sweep = (M_PI - angle) * (turn > 0 ? 1 : -1);
    appendArc(*this, centre, radius, startAngle, sweep);
}

void CGPath::addRect(const CGRect& rect) {
    const CGRect r = CGRectStandardize(rect);
    moveToPoint(r.minX(), r.minY());
    addLineToPoint(r.maxX(), r.minY());
    addLineToPoint(r.maxX(), r.maxY());
    addLineToPoint(r.minX(), r.maxY());
    closeSubpath();
}

void CGPath::addRoundedRect(const CGRect& rect, double radius) {
    const CGRect r = CGRectStandardize(rect);
    // Starting mid-edge gives the first corner a line to arrive along; the midpoints passed below
    // only set directions, and closing draws the rest of the left edge.
    moveToPoint(r.minX(), r.midY());
    addArcToPoint(r.minX(), r.minY(), r.midX(), r.minY(), radius);
    addArcToPoint(r.maxX(), r.minY(), r.maxX(), r.midY(), radius);
    addArcToPoint(r.maxX(), r.maxY(), r.midX(), r.maxY(), radius);
    addArcToPoint(r.minX(), r.maxY(), r.minX(), r.midY(), radius);
    closeSubpath();
}

void CGPath::closeSubpath() {
    if (isEmpty()) return;
    append(CGPathElementType::closeSubpath, {});
    // Closing returns the pen to the start of the figure, so a line added next begins there.
    current_ = figureStart_;
}
