#include "platform/animation/CAMediaTimingFunction.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/foundation/NamedException.h"

namespace {

struct NamedCurve {
    std::string_view name;
    double c1x, c1y, c2x, c2y;
};

// The platform's own control points for its named curves.
const NamedCurve kNamedCurves[] = {
    {kCAMediaTimingFunctionLinear, 0, 0, 1, 1},
    {kCAMediaTimingFunctionEaseIn, 0.42, 0, 1, 1},
    {kCAMediaTimingFunctionEaseOut, 0, 0, 0.58, 1},
    {kCAMediaTimingFunctionEaseInEaseOut, 0.42, 0, 0.58, 1},
    {kCAMediaTimingFunctionDefault, 0.25, 0.1, 0.25, 1},
};

// One coordinate of the curve at parameter s, with end points 0 and 1.
double bezier(double p1, double p2, double s) {
    const double u = 1 - s;
    return 3 * u * u * s * p1 + 3 * u * s * s * p2 + s * s * s;
}

double bezierSlope(double p1, double p2, double s) {
    const double u = 1 - s;
    return 3 * u * u * p1 + 6 * u * s * (p2 - p1) + 3 * s * s * (1 - p2);
}

}  // namespace

CAMediaTimingFunction CAMediaTimingFunction::functionWithName(std::string_view name) {
    for (const auto& curve : kNamedCurves) {
        if (curve.name == name) return {curve.c1x, curve.c1y, curve.c2x, curve.c2y};
    }
    throw NamedException("NSInvalidArgumentException",
                         "no timing function is called \"" + std::string(name) + "\"");
}

CAMediaTimingFunction::CAMediaTimingFunction(double c1x, double c1y, double c2x, double c2y)
    : c1x_(std::clamp(c1x, 0.0, 1.0)), c1y_(c1y), c2x_(std::clamp(c2x, 0.0, 1.0)), c2y_(c2y) {}

double CAMediaTimingFunction::solve(double time) const {
    if (time <= 0) return 0;
    if (time >= 1) return 1;
    // x(s) rises monotonically because both control x values lie in 0..1: Newton's steps converge fast
    // from a good start, and bisection takes over where the slope flattens out.
    constexpr double kEpsilon = 1e-9;
    double s = time;
    for (int i = 0; i < 8; ++i) {
        const double error = bezier(c1x_, c2x_, s) - time;
        if (std::fabs(error) < kEpsilon) return bezier(c1y_, c2y_, s);
        const double slope = bezierSlope(c1x_, c2x_, s);
        if (std::fabs(slope) < 1e-6) break;
        s -= error / slope;
        if (s < 0 || s > 1) break;
    }
    double low = 0, high = 1;
    s = time;
    for (int i = 0; i < 60 && high - low > kEpsilon; ++i) {
        const double x = bezier(c1x_, c2x_, s);
        if (std::fabs(x - time) < kEpsilon) break;
        (x < time ? low : high) = s;
        s = (low + high) / 2;
    }
    return bezier(c1y_, c2y_, s);
}
