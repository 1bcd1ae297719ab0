#pragma once

// Conversions between the engine's glm types and Bullet's. Both keep the same axes, so the
// conversions copy components as they are.
#include "engine/math/Types.h"
#include "engine/physics/Collider.h"

#include <LinearMath/btTransform.h>

namespace engine {

inline btVector3 ToBt(const Vector3& v) { return {v.x, v.y, v.z}; }
inline btQuaternion ToBt(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
inline btTransform ToBt(const ShapePose& p) { return btTransform(ToBt(p.rotation), ToBt(p.position)); }

inline Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline Quaternion FromBt(const btQuaternion& q) { return Quaternion(q.w(), q.x(), q.y(), q.z()); }
inline ShapePose FromBt(const btTransform& t) { return {FromBt(t.getOrigin()), FromBt(t.getRotation())}; }

}  // namespace engine
