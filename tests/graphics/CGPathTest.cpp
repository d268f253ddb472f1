/*
 * Builds paths and checks the elements they record, without drawing anything. Coordinates handed
 * in must come back exactly, while those worked out for rounded corners are compared within a
 * tolerance. Such a corner is recorded as a line followed by cubic curves, and curvePoint
 * evaluates these so that their distance from the circle's centre can be measured.
 */
#include "platform/graphics/CGPath.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Type = CGPathElementType;

// The cubic curve through its control points at t.
CGPoint curvePoint(CGPoint start, const CGPathElement& curve, double t) {
    // The four weights add up to 1; t = 0 gives the start and t = 1 the end. The start is passed
    // in because an element holds only its two control points and its end.
    const double u = 1 - t;
    const auto& [c1, c2, end] = curve.points;
    return {u * u * u * start.x + 3 * u * u * t * c1.x + 3 * u * t * t * c2.x + t * t * t * end.x,
            u * u * u * start.y + 3 * u * u * t * c1.y + 3 * u * t * t * c2.y + t * t * t * end.y};
}

TEST(CGPath, AnimationPathsReadBackAsTheirElements) {
    CGPath line;
    line.moveToPoint(10, 20);
    line.addLineToPoint(30, 40);
    EXPECT_EQ(line.elements(), (std::vector<CGPathElement>{{Type::moveToPoint, {CGPoint{10, 20}}},
                                                           {Type::addLineToPoint, {CGPoint{30, 40}}}}));

    CGPath curve;
    curve.moveToPoint(0, 100);
    curve.addCurveToPoint(150, 100, 100, 0, 100, 50);
    ASSERT_EQ(curve.elements().size(), 2u);
    EXPECT_EQ(curve.elements()[1],
              (CGPathElement{Type::addCurveToPoint, {CGPoint{150, 100}, CGPoint{100, 0}, CGPoint{100, 50}}}));
    EXPECT_EQ(curve.currentPoint(), CGPointMake(100, 50));
}

TEST(CGPath, ClosingReturnsToTheStartOfTheFigure) {
    CGPath path;
    // With no figure begun there is nothing to close, so the path stays empty.
    path.closeSubpath();
    EXPECT_TRUE(path.isEmpty());
    path.moveToPoint(1, 2);
    path.addLineToPoint(5, 2);
    path.closeSubpath();
    // Not (5, 2), where the last line ended: whatever is added next continues from the start of
    // the closed figure.
    EXPECT_EQ(path.currentPoint(), CGPointMake(1, 2));
    EXPECT_EQ(path.elements().back().type, Type::closeSubpath);
}

// The corner of an arc to a point is rounded: the path runs straight to where the circle touches the first
// line, follows the circle, and ends where it touches the second line, every curve point at the radius.
TEST(CGPath, ArcToPointRoundsTheCornerWithTheRadius) {
    struct Case {
        const char* what;
        CGPoint start, corner, end;
        double radius;
        CGPoint tangentIn, tangentOut, centre;
    };
    // The circle touches each line at radius / tan(half the corner's angle) from the corner. For
    // the right turn that is 3 / tan 45° = 3, giving (7, 0) and (10, 3). The sharp turn has a 45°
    // corner, so its distance is 2 / tan 22.5°, about 4.83, and the first line ends near x = 5.17.
    const Case cases[] = {
        {"right turn on screen", {0, 0}, {10, 0}, {10, 10}, 3, {7, 0}, {10, 3}, {7, 3}},
        {"left turn on screen", {0, 10}, {0, 0}, {10, 0}, 5, {0, 5}, {5, 0}, {5, 5}},
        {"sharp turn", {0, 0}, {10, 0}, {0, 10}, 2, {10 - 2 / std::tan(M_PI / 8), 0}, {}, {}},
    };
    for (const auto& c : cases) {
        CGPath path;
        path.moveToPoint(c.start.x, c.start.y);
        path.addArcToPoint(c.corner.x, c.corner.y, c.end.x, c.end.y, c.radius);
        const auto& elements = path.elements();
        ASSERT_GE(elements.size(), 3u) << c.what;
        EXPECT_EQ(elements[1].type, Type::addLineToPoint) << c.what;
        EXPECT_NEAR(elements[1].points[0].x, c.tangentIn.x, 1e-9) << c.what;
        EXPECT_NEAR(elements[1].points[0].y, c.tangentIn.y, 1e-9) << c.what;
        // A centre left at zero marks a case that checks only the first touching point, so a case
        // whose real centre is the origin would skip the rest as well.
        if (c.centre == CGPointZero) continue;
        EXPECT_NEAR(path.currentPoint().x, c.tangentOut.x, 1e-9) << c.what;
        EXPECT_NEAR(path.currentPoint().y, c.tangentOut.y, 1e-9) << c.what;
        CGPoint start = elements[1].points[0];
        for (size_t i = 2; i < elements.size(); ++i) {
            ASSERT_EQ(elements[i].type, Type::addCurveToPoint) << c.what;
            for (double t : {0.25, 0.5, 0.75}) {
                const CGPoint p = curvePoint(start, elements[i], t);
                // A cubic curve only approximates a circle, hence the allowance of a thousandth of
                // the radius.
                EXPECT_NEAR(std::hypot(p.x - c.centre.x, p.y - c.centre.y), c.radius, c.radius * 1e-3)
                    << c.what;
            }
            // The arc may consist of several curves, each beginning where the one before it ended.
            start = elements[i].points[2];
        }
    }
}

TEST(CGPath, ArcToPointWithoutATurnIsALineToTheCorner) {
    struct Case {
        const char* what;
        CGPoint corner, end;
        double radius;
    };
    // None of these has a corner to round: the two lines run straight on, the radius is zero, or
    // the second line has no length and so no direction.
    const Case cases[] = {
        {"straight on", {10, 0}, {20, 0}, 5},
        {"no radius", {10, 0}, {10, 10}, 0},
        {"end on the corner", {10, 0}, {10, 0}, 5},
    };
    for (const auto& c : cases) {
        CGPath path;
        path.moveToPoint(0, 0);
        path.addArcToPoint(c.corner.x, c.corner.y, c.end.x, c.end.y, c.radius);
        // Just the move and one line, without an empty curve; the path stops at the corner and
        // does not go on to the end point.
        EXPECT_EQ(path.elements().size(), 2u) << c.what;
        EXPECT_EQ(path.currentPoint(), c.corner) << c.what;
    }
}

TEST(CGPath, RoundedRectStartsAtTheMiddleOfTheLeftEdgeAndCloses) {
    CGPath path;
    path.addRoundedRect(CGRectMake(5, 5, 270, 130), 5);
    const auto& elements = path.elements();
    // Halfway down the left edge: 5 + 130 / 2 = 70.
    EXPECT_EQ(elements.front(), (CGPathElement{Type::moveToPoint, {CGPoint{5, 70}}}));
    EXPECT_EQ(elements.back().type, Type::closeSubpath);
    // Straight edges end where the corners begin: top left, top right, bottom right, bottom left.
    std::vector<CGPoint> lineEnds;
    for (const auto& e : elements)
        if (e.type == Type::addLineToPoint) lineEnds.push_back(e.points[0]);
    // The rectangle spans 5 to 275 across and 5 to 135 down, and each line stops one radius short
    // of the next corner: up to (5, 10), right to (270, 5), down to (275, 130), left to (10, 135).
    // The lower half of the left edge adds no fifth line, because closing the figure draws it.
    EXPECT_EQ(lineEnds, (std::vector<CGPoint>{{5, 10}, {270, 5}, {275, 130}, {10, 135}}));
}

}  // namespace
