#pragma once
// How an animation's time maps to its progress: a cubic Bezier from (0, 0) to (1, 1) through two
// control points, as the platform draws its curves.
#include <string>
#include <string_view>

inline constexpr const char* kCAMediaTimingFunctionLinear = "linear";
inline constexpr const char* kCAMediaTimingFunctionEaseIn = "easeIn";
inline constexpr const char* kCAMediaTimingFunctionEaseOut = "easeOut";
inline constexpr const char* kCAMediaTimingFunctionEaseInEaseOut = "easeInEaseOut";
inline constexpr const char* kCAMediaTimingFunctionDefault = "default";

class CAMediaTimingFunction {
public:
    // Throws NSInvalidArgumentException for a name that is none of the above.
    static CAMediaTimingFunction functionWithName(std::string_view name);
    static CAMediaTimingFunction linear() { return {0, 0, 1, 1}; }

    CAMediaTimingFunction(double c1x, double c1y, double c2x, double c2y);

    // The progress at a fraction of the time; 0 and 1 map to themselves.
    double solve(double time) const;

    double c1x() const { return c1x_; }
    double c1y() const { return c1y_; }
    double c2x() const { return c2x_; }
    double c2y() const { return c2y_; }
    friend bool operator==(const CAMediaTimingFunction&, const CAMediaTimingFunction&) = default;

private:
    double c1x_, c1y_, c2x_, c2y_;
};
