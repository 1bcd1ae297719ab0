#pragma once

// Vector3 helpers (and the scale a matrix applies to them). Angles are degrees; Lerp clamps its factor to 0..1.
#include "engine/math/Types.h"

#include <limits>

namespace engine {

Vector3 Lerp(const Vector3& a, const Vector3& b, float t);
Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t);
// Moves at most maxDistance toward target and never past it.
Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistance);

float Distance(const Vector3& a, const Vector3& b);
float Magnitude(const Vector3& v);
float SqrMagnitude(const Vector3& v);
// Unit length; vectors too short to have a direction come back as zero.
Vector3 Normalized(const Vector3& v);

// Unsigned angle between the directions, 0..180; 0 when either is zero.
float Angle(const Vector3& from, const Vector3& to);
// Angle whose sign says which way about axis from turns to to: positive when
// AngleAxis(angle, axis) carries from toward to (SignedAngle(kForward, kRight, kUp) == 90).
float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis);

// Projections onto a zero normal leave nothing to project on: the plane keeps v, the line gives zero.
Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal);
Vector3 Project(const Vector3& v, const Vector3& onNormal);
// Mirrors direction about the plane of the unit normal.
Vector3 Reflect(const Vector3& direction, const Vector3& normal);
Vector3 ClampMagnitude(const Vector3& v, float maxLength);
// Component-wise product.
Vector3 Scale(const Vector3& a, const Vector3& b);
// The longest of the matrix's axes: how much a bounding sphere's radius grows under it.
float MaxScale(const Matrix4& m);

// Vector form of the float SmoothDamp; maxSpeed caps the speed of approach.
Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity, float smoothTime, float deltaTime,
                   float maxSpeed = std::numeric_limits<float>::infinity());

}  // namespace engine
