#pragma once

// Rotations. Y is up, +Z forward, +X right; angles are degrees.
// Euler angles (x, y, z) rotate about Z, then X, then Y:
//   Euler(x, y, z) == AngleAxis(y, kUp) * AngleAxis(x, kRight) * AngleAxis(z, kForward).
// a * b applies b in a's frame (b first, then a). Euler(0, 90, 0) turns kForward to kRight and
// Euler(90, 0, 0) turns it down.
#include "engine/math/Types.h"

namespace engine {

Quaternion Euler(float x, float y, float z);
Quaternion Euler(const Vector3& angles);
// Angles in [0, 360) that Euler turns back into q. At x = 90 or 270 only y - z (or y + z) is
// defined; z is then 0.
Vector3 ToEuler(const Quaternion& q);

// A zero axis gives identity.
Quaternion AngleAxis(float degrees, const Vector3& axis);
// The rotation whose +Z points along forward and whose +Y leans toward up. A zero forward gives
// identity; a forward along up turns kForward onto it by the shortest arc.
Quaternion LookRotation(const Vector3& forward, const Vector3& up = kUp);
// Shortest arc turning from's direction onto to's; identity when either is zero.
Quaternion FromToRotation(const Vector3& from, const Vector3& to);

// Interpolations take the shorter way round.
Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
// Normalised linear blend: cheaper than Slerp, not at constant speed.
Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
// Turns at most maxDegrees toward to, never past it.
Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees);
// Angle of the rotation from a to b, 0..180.
float Angle(const Quaternion& a, const Quaternion& b);
Quaternion Inverse(const Quaternion& q);

Vector3 Rotate(const Quaternion& q, const Vector3& v);
Vector3 Forward(const Quaternion& q);
Vector3 Up(const Quaternion& q);
Vector3 Right(const Quaternion& q);

}  // namespace engine
