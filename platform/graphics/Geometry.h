/*
 * Provides the plain value types for drawing geometry and the arithmetic on them. A rectangle may
 * carry a negative width or height; the edge accessors sort the two sides, and the functions that
 * combine or transform rectangles work from those edges. Transforms treat points as row vectors,
 * so concatenation reads left to right, and the translate, scale and rotate helpers are built on
 * it.
 */
#pragma once
// Points, sizes, rectangles and affine transforms in points (one point is one pixel at scale 1).
#include <algorithm>
#include <cmath>

struct CGPoint {
    double x = 0;
    double y = 0;
    friend bool operator==(const CGPoint&, const CGPoint&) = default;
};

struct CGSize {
    double width = 0;
    double height = 0;
    friend bool operator==(const CGSize&, const CGSize&) = default;
};

struct CGRect {
    CGPoint origin;
    CGSize size;
    // Compares the stored fields, so a rectangle with a negative width differs from its
    // standardized form although both cover the same area.
    friend bool operator==(const CGRect&, const CGRect&) = default;

    // With origin.x 10 and width -4 the edges are 6 and 10, and midX gives 8 without any sorting.
    double minX() const { return std::min(origin.x, origin.x + size.width); }
    double minY() const { return std::min(origin.y, origin.y + size.height); }
    double maxX() const { return std::max(origin.x, origin.x + size.width); }
    double maxY() const { return std::max(origin.y, origin.y + size.height); }
    double midX() const { return origin.x + size.width / 2; }
    double midY() const { return origin.y + size.height / 2; }
    double width() const { return std::fabs(size.width); }
    double height() const { return std::fabs(size.height); }
    // Only an exact zero counts as empty; a negative size still covers an area.
    bool isEmpty() const { return size.width == 0 || size.height == 0; }
    // Half-open, as the platform tests points: the right and bottom edges are outside.
    bool contains(CGPoint p) const { return p.x >= minX() && p.x < maxX() && p.y >= minY() && p.y < maxY(); }
};

inline constexpr CGPoint CGPointZero{};
inline constexpr CGSize CGSizeZero{};
inline constexpr CGRect CGRectZero{};

inline CGPoint CGPointMake(double x, double y) { return {x, y}; }
inline CGSize CGSizeMake(double width, double height) { return {width, height}; }
inline CGRect CGRectMake(double x, double y, double width, double height) { return {{x, y}, {width, height}}; }

// The rectangle with positive width and height that covers the same area.
inline CGRect CGRectStandardize(const CGRect& r) { return CGRectMake(r.minX(), r.minY(), r.width(), r.height()); }
inline CGRect CGRectOffset(const CGRect& r, double dx, double dy) {
    return CGRectMake(r.origin.x + dx, r.origin.y + dy, r.size.width, r.size.height);
}
inline CGRect CGRectInset(const CGRect& r, double dx, double dy) {
    // Standardizing first makes a positive dx move both sides inwards whatever the sign of the
    // width; a negative dx grows the rectangle.
    CGRect s = CGRectStandardize(r);
    return CGRectMake(s.origin.x + dx, s.origin.y + dy, s.size.width - 2 * dx, s.size.height - 2 * dy);
}
inline CGRect CGRectIntersection(const CGRect& a, const CGRect& b) {
    const double x0 = std::max(a.minX(), b.minX()), y0 = std::max(a.minY(), b.minY());
    const double x1 = std::min(a.maxX(), b.maxX()), y1 = std::min(a.maxY(), b.maxY());
    // Rectangles that merely touch share no area and give CGRectZero, which does not keep the
    // position of the shared edge.
    if (x1 <= x0 || y1 <= y0) return CGRectZero;
    return CGRectMake(x0, y0, x1 - x0, y1 - y0);
}
inline bool CGRectIntersectsRect(const CGRect& a, const CGRect& b) {
    // The strict comparisons mean that rectangles sharing only an edge do not intersect.
    return a.minX() < b.maxX() && b.minX() < a.maxX() && a.minY() < b.maxY() && b.minY() < a.maxY();
}
inline CGRect CGRectUnion(const CGRect& a, const CGRect& b) {
    // An empty rectangle adds nothing, not even its origin, so a union can be accumulated starting
    // from CGRectZero. The other rectangle is returned as it is, without being standardized.
    if (a.isEmpty()) return b;
    if (b.isEmpty()) return a;
    const double x0 = std::min(a.minX(), b.minX()), y0 = std::min(a.minY(), b.minY());
    const double x1 = std::max(a.maxX(), b.maxX()), y1 = std::max(a.maxY(), b.maxY());
    return CGRectMake(x0, y0, x1 - x0, y1 - y0);
}

// x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct CGAffineTransform {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    friend bool operator==(const CGAffineTransform&, const CGAffineTransform&) = default;
    // An exact test: a rotation by 2 * M_PI is not the identity, because its computed sine is tiny
    // but not zero.
    bool isIdentity() const { return a == 1 && b == 0 && c == 0 && d == 1 && tx == 0 && ty == 0; }
};

inline constexpr CGAffineTransform CGAffineTransformIdentity{};

inline CGAffineTransform CGAffineTransformMakeTranslation(double tx, double ty) { return {1, 0, 0, 1, tx, ty}; }
inline CGAffineTransform CGAffineTransformMakeScale(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }
inline CGAffineTransform CGAffineTransformMakeRotation(double angle) {
    // A positive angle takes +x towards +y, which looks clockwise where y grows downwards.
    const double cs = std::cos(angle), sn = std::sin(angle);
    return {cs, sn, -sn, cs, 0, 0};
}
// First t1, then t2.
inline CGAffineTransform CGAffineTransformConcat(const CGAffineTransform& t1, const CGAffineTransform& t2) {
    // The order matters. Scaling by 2 and then translating by 10 takes x = 3 to 16; translating
    // first takes it to 26, because the offset is scaled too.
    return {t1.a * t2.a + t1.b * t2.c,
            t1.a * t2.b + t1.b * t2.d,
            t1.c * t2.a + t1.d * t2.c,
            t1.c * t2.b + t1.d * t2.d,
            t1.tx * t2.a + t1.ty * t2.c + t2.tx,
            t1.tx * t2.b + t1.ty * t2.d + t2.ty};
}
// The transform t preceded by a translation, scale or rotation.
inline CGAffineTransform CGAffineTransformTranslate(const CGAffineTransform& t, double tx, double ty) {
    // The new step comes first, so it is measured in t's own input units: translating by 10 under
    // a scale of 2 moves the result by 20.
    return CGAffineTransformConcat(CGAffineTransformMakeTranslation(tx, ty), t);
}
inline CGAffineTransform CGAffineTransformScale(const CGAffineTransform& t, double sx, double sy) {
    return CGAffineTransformConcat(CGAffineTransformMakeScale(sx, sy), t);
}
inline CGAffineTransform CGAffineTransformRotate(const CGAffineTransform& t, double angle) {
    return CGAffineTransformConcat(CGAffineTransformMakeRotation(angle), t);
}
inline CGAffineTransform CGAffineTransformInvert(const CGAffineTransform& t) {
    const double det = t.a * t.d - t.b * t.c;
    // A transform that flattens the plane, such as a scale by 0, has no inverse and comes back
    // unchanged, so callers that need a true inverse must check for this themselves.
    if (det == 0) return t;
    // The offset is undone in the inverse's own units: for a scale of 2 with tx 10, a is 0.5 and
    // tx is -5, which takes 16 back to 3.
    return {t.d / det, -t.b / det, -t.c / det, t.a / det, (t.c * t.ty - t.d * t.tx) / det, (t.b * t.tx - t.a * t.ty) / det};
}
inline CGPoint CGPointApplyAffineTransform(CGPoint p, const CGAffineTransform& t) {
    return {t.a * p.x + t.c * p.y + t.tx, t.b * p.x + t.d * p.y + t.ty};
}
inline CGSize CGSizeApplyAffineTransform(CGSize s, const CGAffineTransform& t) {
    // A size has no position, so tx and ty are left out. The result can be negative: a quarter
    // turn makes 10 by 20 into about -20 by 10.
    return {t.a * s.width + t.c * s.height, t.b * s.width + t.d * s.height};
}
// The smallest upright rectangle around the transformed rectangle.
inline CGRect CGRectApplyAffineTransform(const CGRect& r, const CGAffineTransform& t) {
    // All four corners are needed, since a rotation can make any of them the outermost. A 10 by 20
    // rectangle at the origin, turned by 90°, gives roughly x from -20 to 0 and y from 0 to 10.
    const CGPoint corners[4] = {
        CGPointApplyAffineTransform({r.minX(), r.minY()}, t), CGPointApplyAffineTransform({r.maxX(), r.minY()}, t),
        CGPointApplyAffineTransform({r.minX(), r.maxY()}, t), CGPointApplyAffineTransform({r.maxX(), r.maxY()}, t)};
    double x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (const auto& p : corners) {
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    return CGRectMake(x0, y0, x1 - x0, y1 - y0);
}
