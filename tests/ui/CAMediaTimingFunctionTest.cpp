#include <gtest/gtest.h>

#include <cmath>

#include "platform/animation/CAMediaTimingFunction.h"
#include "platform/foundation/NamedException.h"
#include "platform/graphics/Geometry.h"

namespace {

// A point of the curve straight from the Bezier formula, to check the solver against.
CGPoint curvePoint(const CAMediaTimingFunction& f, double s) {
    const double u = 1 - s;
    auto coordinate = [&](double p1, double p2) {
        return 3 * u * u * s * p1 + 3 * u * s * s * p2 + s * s * s;
    };
    return {coordinate(f.c1x(), f.c2x()), coordinate(f.c1y(), f.c2y())};
}

struct HalfwayCase {
    const char* name;
    double progressAtHalfTime;
};
// The same curves drawn by every other toolkit that took the platform's control points.
const HalfwayCase kHalfwayCases[] = {
    {kCAMediaTimingFunctionLinear, 0.5},       {kCAMediaTimingFunctionEaseIn, 0.315355},
    {kCAMediaTimingFunctionEaseOut, 0.684645}, {kCAMediaTimingFunctionEaseInEaseOut, 0.5},
    {kCAMediaTimingFunctionDefault, 0.802403},
};

TEST(CAMediaTimingFunction, NamedCurvesGiveTheirKnownProgressHalfway) {
    for (const auto& c : kHalfwayCases) {
        EXPECT_NEAR(CAMediaTimingFunction::functionWithName(c.name).solve(0.5), c.progressAtHalfTime, 1e-5)
            << c.name;
    }
}

TEST(CAMediaTimingFunction, SolvesEveryCurveAccuratelyAlongItsWholeLength) {
    // Includes a curve with flat ends, where Newton's steps alone would stall.
    const CAMediaTimingFunction curves[] = {
        CAMediaTimingFunction::functionWithName(kCAMediaTimingFunctionEaseIn),
        CAMediaTimingFunction::functionWithName(kCAMediaTimingFunctionEaseOut),
        CAMediaTimingFunction::functionWithName(kCAMediaTimingFunctionEaseInEaseOut),
        CAMediaTimingFunction::functionWithName(kCAMediaTimingFunctionDefault),
        CAMediaTimingFunction(1, 0, 0, 1),
    };
    for (const auto& curve : curves) {
        for (double s = 0; s <= 1.0; s += 0.01) {
            const CGPoint p = curvePoint(curve, s);
            EXPECT_NEAR(curve.solve(p.x), p.y, 1e-6) << curve.c1x() << "," << curve.c2x() << " at " << s;
        }
        EXPECT_EQ(curve.solve(0), 0);
        EXPECT_EQ(curve.solve(1), 1);
    }
}

TEST(CAMediaTimingFunction, UnknownNameIsAClearError) {
    EXPECT_THROW(CAMediaTimingFunction::functionWithName("bouncy"), NamedException);
}

}  // namespace
