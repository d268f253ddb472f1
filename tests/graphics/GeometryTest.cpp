/*
 * Checks affine transforms and rectangle arithmetic against results worked out by hand. The tests
 * are tables: a loop feeds the rows to the function under test and compares the answer with the
 * expected column. Failure messages carry a label or the input's coordinates, so a failing row can
 * be found again. The tests share no changing state and can run in any order.
 */
#include "platform/graphics/Geometry.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Rotations by multiples of M_PI leave rounding residue: the cosine of M_PI / 2 comes out near
// 6e-17, not 0. Exact comparison would fail on such rows.
constexpr double kEpsilon = 1e-9;

// The four checks are EXPECTs, so one run reports each wrong field, not just the first.
void expectNear(const CGRect& actual, const CGRect& expected, const std::string& what) {
    EXPECT_NEAR(actual.origin.x, expected.origin.x, kEpsilon) << what;
    EXPECT_NEAR(actual.origin.y, expected.origin.y, kEpsilon) << what;
    EXPECT_NEAR(actual.size.width, expected.size.width, kEpsilon) << what;
    EXPECT_NEAR(actual.size.height, expected.size.height, kEpsilon) << what;
}

TEST(Geometry, TransformsMovePointsAsTheViewsExpect) {
    struct Case {
        const char* what;
        CGAffineTransform transform;
        CGPoint point, expected;
    };
    // The order of steps matters. Concat applies its first argument first: (0, 0) moves to (1, 0),
    // then scales to (3, 0); the other order would end at (1, 0). CGAffineTransformScale puts the
    // scale before what is already there: (1, 1) becomes (3, 3), then moves to (4, 3).
    const Case cases[] = {
        {"identity", CGAffineTransformIdentity, {3, 4}, {3, 4}},
        {"translation", CGAffineTransformMakeTranslation(10, -5), {3, 4}, {13, -1}},
        {"scale", CGAffineTransformMakeScale(2, 0.5), {3, 4}, {6, 2}},
        // y grows downwards, so a positive angle turns clockwise on screen.
        {"quarter turn", CGAffineTransformMakeRotation(M_PI / 2), {1, 0}, {0, 1}},
        {"scale then turn (the spell's spin)",
         CGAffineTransformConcat(CGAffineTransformMakeScale(2, 2), CGAffineTransformMakeRotation(M_PI)),
         {1, 1},
         {-2, -2}},
        {"translate then scale",
         CGAffineTransformConcat(CGAffineTransformMakeTranslation(1, 0), CGAffineTransformMakeScale(3, 3)),
         {0, 0},
         {3, 0}},
        {"scale applied before an existing translation",
         CGAffineTransformScale(CGAffineTransformMakeTranslation(1, 0), 3, 3),
         {1, 1},
         {4, 3}},
        {"inverse undoes",
         CGAffineTransformInvert(CGAffineTransformMakeRotation(0.7)),
         CGPointApplyAffineTransform({5, 2}, CGAffineTransformMakeRotation(0.7)),
         {5, 2}},
    };
    for (const auto& c : cases) {
        const CGPoint moved = CGPointApplyAffineTransform(c.point, c.transform);
        EXPECT_NEAR(moved.x, c.expected.x, kEpsilon) << c.what;
        EXPECT_NEAR(moved.y, c.expected.y, kEpsilon) << c.what;
    }
    EXPECT_TRUE(CGAffineTransformIdentity.isIdentity());
    // A mirror differs from the identity in a single sign, so the check has to look beyond
    // magnitudes.
    EXPECT_FALSE(CGAffineTransformMakeScale(1, -1).isIdentity());
}

TEST(Geometry, UnionAndIntersection) {
    struct Case {
        CGRect a, b, unionRect, intersection;
        bool intersects;
    };
    // A union also spans the gap between separate rectangles: 0 to 10 and 20 to 25 give 0 to 25.
    // Where nothing overlaps, the origin must be zero as well as the size, since expectNear
    // compares both.
    const Case cases[] = {
        {CGRectMake(0, 0, 10, 10), CGRectMake(5, 5, 10, 10), CGRectMake(0, 0, 15, 15), CGRectMake(5, 5, 5, 5),
         true},
        // Touching edges do not overlap.
        {CGRectMake(0, 0, 10, 10), CGRectMake(10, 0, 5, 5), CGRectMake(0, 0, 15, 10), CGRectZero, false},
        {CGRectMake(0, 0, 10, 10), CGRectMake(20, 20, 5, 5), CGRectMake(0, 0, 25, 25), CGRectZero, false},
        {CGRectMake(0, 0, 10, 10), CGRectMake(2, 2, 3, 3), CGRectMake(0, 0, 10, 10), CGRectMake(2, 2, 3, 3),
         true},
        // Negative sizes mean the same area as their standard form.
        {CGRectMake(10, 10, -10, -10), CGRectMake(5, 5, 10, 10), CGRectMake(0, 0, 15, 15),
         CGRectMake(5, 5, 5, 5), true},
        // An empty rectangle adds nothing to a union.
        {CGRectZero, CGRectMake(5, 5, 10, 10), CGRectMake(5, 5, 10, 10), CGRectZero, false},
    };
    for (const auto& c : cases) {
        const std::string what = std::to_string(c.b.origin.x) + "," + std::to_string(c.b.origin.y);
        expectNear(CGRectUnion(c.a, c.b), c.unionRect, "union " + what);
        expectNear(CGRectIntersection(c.a, c.b), c.intersection, "intersection " + what);
        EXPECT_EQ(CGRectIntersectsRect(c.a, c.b), c.intersects) << what;
    }
}

TEST(Geometry, TransformedRectangleIsTheBoxAroundIt) {
    struct Case {
        const char* what;
        CGRect rect;
        CGAffineTransform transform;
        CGRect expected;
    };
    // Corners of the 10 point square lie 5 * sqrt(2), about 7.07, from its centre. After an eighth
    // turn they point along the axes, so the box is about 14.14 wide.
    const double diagonal = 10 * std::sqrt(2.0);
    const Case cases[] = {
        {"translation", CGRectMake(0, 0, 10, 20), CGAffineTransformMakeTranslation(5, 5),
         CGRectMake(5, 5, 10, 20)},
        {"half turn", CGRectMake(0, 0, 10, 20), CGAffineTransformMakeRotation(M_PI),
         CGRectMake(-10, -20, 10, 20)},
        {"eighth turn of a square", CGRectMake(-5, -5, 10, 10), CGAffineTransformMakeRotation(M_PI / 4),
         CGRectMake(-diagonal / 2, -diagonal / 2, diagonal, diagonal)},
        {"mirror", CGRectMake(0, 0, 10, 20), CGAffineTransformMakeScale(-1, 1), CGRectMake(-10, 0, 10, 20)},
    };
    for (const auto& c : cases)
        expectNear(CGRectApplyAffineTransform(c.rect, c.transform), c.expected, c.what);
}

// The near edges belong to the rectangle and the far edges do not: here 10 <= x < 30. Rectangles
// laid side by side therefore never both claim a point on their shared edge.
TEST(Geometry, ContainsIsHalfOpen) {
    const CGRect r = CGRectMake(10, 10, 20, 20);
    struct Case {
        CGPoint p;
        bool inside;
    };
    const Case cases[] = {
        {{10, 10}, true}, {{29.9, 29.9}, true}, {{30, 20}, false}, {{20, 30}, false}, {{9.9, 20}, false}};
    for (const auto& c : cases) EXPECT_EQ(r.contains(c.p), c.inside) << c.p.x << "," << c.p.y;
}

}  // namespace
