/*
 * Turns the authored center, radius, height and direction into a Bullet capsule, and answers
 * nearest-point queries on the same shape. Each setter stores its value and calls ShapeChanged,
 * which marks the shape dirty if the collider has a physics record. BuildShape and
 * ClosestPointInShape both take their sizes from Scaled, so the collision shape and the query
 * agree for a given scale.
 */
#include "engine/physics/CapsuleCollider.h"

#include "engine/core/Log.h"

#include <BulletCollision/CollisionShapes/btCapsuleShape.h>

#include <algorithm>
#include <cmath>

namespace engine {

void CapsuleCollider::SetCenter(const Vector3& center) {
    center_ = center;
    ShapeChanged();
}

void CapsuleCollider::SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    height_ = height;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int axis) {
    direction_ = axis;
    ShapeChanged();
}

// With direction 1, radius 0.5, height 2 and scale (1, 2, 3), the larger cross scale 3 gives
// radius 1.5, the length becomes 4 and halfSegment is 2 - 1.5 = 0.5. Absolute values keep mirrored
// scales from producing negative sizes.
CapsuleCollider::Dimensions CapsuleCollider::Scaled(const Vector3& scale) const {
    const int axis = std::clamp(direction_, 0, 2);
    const Vector3 s = glm::abs(scale);
    const float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
    const float radius = std::abs(radius_) * across;
    const float length = std::abs(height_) * s[axis];
    return {axis, radius, std::max(0.0f, length * 0.5f - radius)};
}

BuiltShape CapsuleCollider::BuildShape(const Vector3& scale) const {
    if (direction_ < 0 || direction_ > 2)
        Log::Errorf("CapsuleCollider on \"{}\": direction must be 0, 1 or 2 (got {}); using {}", name(), direction_,
                    std::clamp(direction_, 0, 2));
    const Dimensions d = Scaled(scale);
    // Bullet's capsule height runs between the cap centres, so the caps are left out here.
    const float segment = d.halfSegment * 2;
    std::unique_ptr<btCollisionShape> shape;
    switch (d.axis) {
        case 0: shape = std::make_unique<btCapsuleShapeX>(d.radius, segment); break;
        case 2: shape = std::make_unique<btCapsuleShapeZ>(d.radius, segment); break;
        default: shape = std::make_unique<btCapsuleShape>(d.radius, segment); break;
    }
    return {nullptr, std::move(shape)};
}

Vector3 CapsuleCollider::ClosestPointInShape(const Vector3& p, const Vector3& scale) const {
    const Dimensions d = Scaled(scale);
    Vector3 onSegment(0, 0, 0);
    onSegment[d.axis] = std::clamp(p[d.axis], -d.halfSegment, d.halfSegment);
    const Vector3 away = p - onSegment;
    const float distance = glm::length(away);
    // The division is reached only when distance exceeds a radius of at least 0, so it never
    // divides by zero.
    return distance <= d.radius ? p : onSegment + away * (d.radius / distance);
}

}  // namespace engine
