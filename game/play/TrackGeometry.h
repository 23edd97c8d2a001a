// The track's two ways of naming a place on the circle: mathematical angles (radians or degrees,
// counter-clockwise from +x, y up) inside the world, and track degrees (clockwise from the lap line
// at the top) along the run. Node rotations are the engine's: degrees clockwise, 0 pointing up.
#pragma once

#include "engine/base/Geometry.h"

#include <cmath>

namespace gillwick {

inline constexpr float kDegreesPerRadian = 57.29578f;
inline constexpr float kRadiansPerDegree = 0.017453292f;

// The node rotation of a mathematical angle in radians.
inline float rotationFromAngle(float angle)
{
    return 90.0f - angle * kDegreesPerRadian;
}

// The rotation that makes a node at `position` face the centre of the circle.
inline float rotationFacingCentre(engine::Vec2 position)
{
    return rotationFromAngle(std::atan2(-position.y, -position.x));
}

// Brings degrees into 0..360 by one step (360 itself stays).
inline float wrapTrackDegrees(float degrees)
{
    if (degrees > 360.0f) return degrees - 360.0f;
    if (degrees < 0.0f) return degrees + 360.0f;
    return degrees;
}

// Track degrees of a mathematical angle in degrees.
inline float trackDegreesFromAngleDegrees(float angleDegrees)
{
    return wrapTrackDegrees(90.0f - angleDegrees);
}

// The point at mathematical `angleDegrees` on a circle of `radius` round the origin.
inline engine::Vec2 pointOnCircleDegrees(float angleDegrees, float radius)
{
    const float a = angleDegrees * kRadiansPerDegree;
    return {std::cos(a) * radius, std::sin(a) * radius};
}

} // namespace gillwick
