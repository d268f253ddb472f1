/*
 * Gives animations one way to read, write and blend layer properties of different types. A key
 * path name is looked up to an enum value, which selects the part of the layer state to read or
 * write, and visitors do the arithmetic on whatever types a pair of values holds. Rotation and
 * scale are not stored fields: they are taken out of the transform by decomposition and put back
 * by composition. A value of the wrong kind throws instead of being converted.
 */
#include "platform/animation/CAValue.h"

#include <cmath>
#include <string>
#include <utility>

#include "platform/foundation/NamedException.h"

namespace {

const std::pair<std::string_view, CAKeyPath> kKeyPaths[] = {
    {"position", CAKeyPath::position},
    {"position.x", CAKeyPath::positionX},
    {"position.y", CAKeyPath::positionY},
    {"bounds", CAKeyPath::bounds},
    {"transform", CAKeyPath::transform},
    {"transform.rotation", CAKeyPath::transformRotation},
    {"transform.rotation.z", CAKeyPath::transformRotation},
    {"transform.scale", CAKeyPath::transformScale},
    {"opacity", CAKeyPath::opacity},
};

// Not clamped: t = 1.2 from 0 to 10 gives 12, so a curve that overshoots carries the value past
// its end.
double lerp(double a, double b, double t) {
    return a + (b - a) * t;
}

template <class T>
const T& as(const CAValue& value) {
    // get_if matches the exact held type, and a mismatch throws before the caller has assigned
    // anything to the state.
    if (const T* held = std::get_if<T>(&value)) return *held;
    throw NamedException("NSInvalidArgumentException", "an animated value does not fit its key path");
}

struct Interpolate {
    double t;
    CAValue operator()(double a, double b) const { return lerp(a, b, t); }
    CAValue operator()(CGPoint a, CGPoint b) const {
        return CGPointMake(lerp(a.x, b.x, t), lerp(a.y, b.y, t));
    }
    CAValue operator()(CGSize a, CGSize b) const {
        return CGSizeMake(lerp(a.width, b.width, t), lerp(a.height, b.height, t));
    }
    CAValue operator()(const CGRect& a, const CGRect& b) const {
        return CGRect{std::get<CGPoint>((*this)(a.origin, b.origin)),
                      std::get<CGSize>((*this)(a.size, b.size))};
    }
    // Blends the parts, not the matrix entries. Halfway between no turn and a quarter turn this
    // gives 45 degrees at full size, where averaging the entries would shrink the x axis to a
    // length of about 0.71.
    CAValue operator()(const CGAffineTransform& a, const CGAffineTransform& b) const {
        const CATransformParts pa = CATransformDecompose(a), pb = CATransformDecompose(b);
        return CATransformCompose({lerp(pa.scaleX, pb.scaleX, t), lerp(pa.scaleY, pb.scaleY, t),
                                   lerp(pa.rotation, pb.rotation, t), lerp(pa.tx, pb.tx, t),
                                   lerp(pa.ty, pb.ty, t)});
    }
    // Chosen when the two kinds differ, since the plain overloads win over a template for a
    // matching pair. std::visit needs it to compile, as it must accept every combination.
    template <class A, class B>
    CAValue operator()(const A&, const B&) const {
        throw NamedException("NSInvalidArgumentException", "an animation mixes values of different kinds");
    }
};

// Sums and differences part by part; a transform adds by composing.
struct Combine {
    double sign;
    CAValue operator()(double a, double b) const { return a + sign * b; }
    CAValue operator()(CGPoint a, CGPoint b) const { return CGPointMake(a.x + sign * b.x, a.y + sign * b.y); }
    CAValue operator()(CGSize a, CGSize b) const {
        return CGSizeMake(a.width + sign * b.width, a.height + sign * b.height);
    }
    CAValue operator()(const CGRect& a, const CGRect& b) const {
        return CGRect{std::get<CGPoint>((*this)(a.origin, b.origin)),
                      std::get<CGSize>((*this)(a.size, b.size))};
    }
    // Subtracting appends the inverse of by, so adding an invertible by afterwards returns the
    // first transform. Scales multiply: scale 2 with a by of scale 3 gives 6.
    CAValue operator()(const CGAffineTransform& a, const CGAffineTransform& b) const {
        return CGAffineTransformConcat(a, sign > 0 ? b : CGAffineTransformInvert(b));
    }
    template <class A, class B>
    CAValue operator()(const A&, const B&) const {
        throw NamedException("NSInvalidArgumentException", "an animation mixes values of different kinds");
    }
};

}  // namespace

std::optional<CAKeyPath> CAKeyPathNamed(std::string_view keyPath) {
    for (const auto& [name, path] : kKeyPaths) {
        if (name == keyPath) return path;
    }
    return std::nullopt;
}

// Reads the angle from where the x axis ends up and gives mirroring to scaleY through the
// determinant: a = 1, d = -1 with b = c = 0 yields scaleX 1, rotation 0, scaleY -1. Shear has no
// part of its own and is lost on composing again.
CATransformParts CATransformDecompose(const CGAffineTransform& t) {
    CATransformParts parts;
    parts.scaleX = std::hypot(t.a, t.b);
    parts.rotation = std::atan2(t.b, t.a);
    // With scaleX 0 the determinant cannot be divided by it, so the length of the y axis is taken.
    parts.scaleY = parts.scaleX == 0 ? std::hypot(t.c, t.d) : (t.a * t.d - t.b * t.c) / parts.scaleX;
    parts.tx = t.tx;
    parts.ty = t.ty;
    return parts;
}

// Scales first, then rotates, then moves: scales 2 and 3 with a quarter turn give b = 2 and c =
// -3, with a and d about 0.
CGAffineTransform CATransformCompose(const CATransformParts& p) {
    const double cs = std::cos(p.rotation), sn = std::sin(p.rotation);
    return {p.scaleX * cs, p.scaleX * sn, -p.scaleY * sn, p.scaleY * cs, p.tx, p.ty};
}

CAValue CAKeyPathValue(const CALayerState& state, CAKeyPath keyPath) {
    switch (keyPath) {
        case CAKeyPath::position:
            return state.position;
        case CAKeyPath::positionX:
            return state.position.x;
        case CAKeyPath::positionY:
            return state.position.y;
        case CAKeyPath::bounds:
            return state.bounds;
        case CAKeyPath::transform:
            return state.transform;
        case CAKeyPath::transformRotation:
            return CATransformDecompose(state.transform).rotation;
        case CAKeyPath::transformScale: {
            const CATransformParts parts = CATransformDecompose(state.transform);
            // Uneven scales read as their mean, 2 and 4 as 3; writing 3 back sets both to 3, and
            // the difference is gone.
            return (parts.scaleX + parts.scaleY) / 2;
        }
        case CAKeyPath::opacity:
            return state.opacity;
    }
    return 0.0;
}

void CAKeyPathSetValue(CALayerState& state, CAKeyPath keyPath, const CAValue& value) {
    switch (keyPath) {
        case CAKeyPath::position:
            state.position = as<CGPoint>(value);
            return;
        case CAKeyPath::positionX:
            state.position.x = as<double>(value);
            return;
        case CAKeyPath::positionY:
            state.position.y = as<double>(value);
            return;
        case CAKeyPath::bounds:
            state.bounds = as<CGRect>(value);
            return;
        case CAKeyPath::transform:
            state.transform = as<CGAffineTransform>(value);
            return;
        case CAKeyPath::transformRotation: {
            CATransformParts parts = CATransformDecompose(state.transform);
            parts.rotation = as<double>(value);
            state.transform = CATransformCompose(parts);
            return;
        }
        case CAKeyPath::transformScale: {
            CATransformParts parts = CATransformDecompose(state.transform);
            parts.scaleX = parts.scaleY = as<double>(value);
            state.transform = CATransformCompose(parts);
            return;
        }
        case CAKeyPath::opacity:
            state.opacity = as<double>(value);
            return;
    }
}

bool CAValueFitsKeyPath(const CAValue& value, CAKeyPath keyPath) {
    // The expected kind is whatever reading the path yields on a default state, so CAKeyPathValue
    // alone decides it: opacity reads as a double, so a point is refused.
    return value.index() == CAKeyPathValue(CALayerState{}, keyPath).index();
}

CAValue CAValueInterpolate(const CAValue& from, const CAValue& to, double t) {
    return std::visit(Interpolate{t}, from, to);
}

CAValue CAValueAdd(const CAValue& from, const CAValue& by) {
    return std::visit(Combine{1}, from, by);
}

CAValue CAValueSubtract(const CAValue& to, const CAValue& by) {
    return std::visit(Combine{-1}, to, by);
}
