#pragma once
// The values a layer animates, and the key paths that name them. A key path reaches a whole property
// ("position", "transform") or one part of it ("position.x", "transform.rotation"); animating a part
// leaves the rest of the property as it is.
#include <optional>
#include <string_view>
#include <variant>

#include "platform/graphics/Geometry.h"

using CAValue = std::variant<double, CGPoint, CGSize, CGRect, CGAffineTransform>;

// The model values of a layer; the presentation values have the same shape.
struct CALayerState {
    CGPoint position;
    CGRect bounds;
    CGPoint anchorPoint{0.5, 0.5};
    CGAffineTransform transform;
    double opacity = 1;
    bool hidden = false;
};

enum class CAKeyPath {
    position,
    positionX,
    positionY,
    bounds,
    transform,
    transformRotation,
    transformScale,
    opacity
};

// nullopt for a key path that names nothing a layer animates.
std::optional<CAKeyPath> CAKeyPathNamed(std::string_view keyPath);
CAValue CAKeyPathValue(const CALayerState& state, CAKeyPath keyPath);
// Throws NSInvalidArgumentException when the value is not of the kind the key path holds.
void CAKeyPathSetValue(CALayerState& state, CAKeyPath keyPath, const CAValue& value);
bool CAValueFitsKeyPath(const CAValue& value, CAKeyPath keyPath);

// The value a fraction `t` of the way from `from` to `to` (t may leave 0..1 for overshooting curves).
// Transforms interpolate by their translation, rotation and scale, so a turn stays a turn.
CAValue CAValueInterpolate(const CAValue& from, const CAValue& to, double t);
// from + by, part by part (for the byValue of basic animations).
CAValue CAValueAdd(const CAValue& from, const CAValue& by);
CAValue CAValueSubtract(const CAValue& to, const CAValue& by);

// A transform seen as scale, then rotation, then translation; it has no skew.
struct CATransformParts {
    double scaleX = 1;
    double scaleY = 1;
    double rotation = 0;
    double tx = 0;
    double ty = 0;
};
CATransformParts CATransformDecompose(const CGAffineTransform& transform);
CGAffineTransform CATransformCompose(const CATransformParts& parts);
