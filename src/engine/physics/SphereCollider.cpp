/*
 * Builds the Bullet sphere for an object's scale and finds the nearest point of that sphere, with
 * both using the same scaled radius so that they agree.
 */
#include "engine/physics/SphereCollider.h"

#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include <algorithm>
#include <cmath>

namespace engine {

void SphereCollider::SetCenter(const Vector3& center) {
    center_ = center;
    ShapeChanged();
}

void SphereCollider::SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
}

float SphereCollider::ScaledRadius(const Vector3& scale) const {
    const Vector3 s = glm::abs(scale);
    // A radius of 0.5 under scale (1, -3, 2) gives 1.5; without the absolute values, mirroring
    // could produce a negative radius.
    return std::abs(radius_) * std::max({s.x, s.y, s.z});
}

BuiltShape SphereCollider::BuildShape(const Vector3& scale) const {
    return {nullptr, std::make_unique<btSphereShape>(ScaledRadius(scale))};
}

Vector3 SphereCollider::ClosestPointInShape(const Vector3& p, const Vector3& scale) const {
    const float r = ScaledRadius(scale);
    const float d = glm::length(p);
    // A point at the centre takes the first branch, so d is never 0 in the division.
    return d <= r ? p : p * (r / d);
}

}  // namespace engine
