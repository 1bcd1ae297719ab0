/*
 * Builds a Bullet box from the size and the object's scale, and answers closest-point queries from
 * the same half extents. The setters store the value before calling ShapeChanged, so whatever that
 * call triggers sees the new one.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/physics/BulletMath.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>

#include <algorithm>

namespace engine {
namespace {
// The absolute value handles mirrored scales: size 1 at scale -2 gives 1, and the clamp below
// needs -half not to exceed half.
Vector3 HalfExtents(const Vector3& size, const Vector3& scale) { return glm::abs(size * scale) * 0.5f; }
}  // namespace

void BoxCollider::SetCenter(const Vector3& center) {
    center_ = center;
    ShapeChanged();
}

void BoxCollider::SetSize(const Vector3& size) {
    size_ = size;
    ShapeChanged();
}

BuiltShape BoxCollider::BuildShape(const Vector3& scale) const {
    const Vector3 half = HalfExtents(size_, scale);
    auto box = std::make_unique<btBoxShape>(ToBt(half));
    // Bullet keeps its margin inside the box: thin boxes need a thinner one.
    box->setMargin(std::min(box->getMargin(), std::min({half.x, half.y, half.z}) * 0.5f));
    return {nullptr, std::move(box)};
}

Vector3 BoxCollider::ClosestPointInShape(const Vector3& p, const Vector3& scale) const {
    const Vector3 half = HalfExtents(size_, scale);
    return glm::clamp(p, -half, half);
}

}  // namespace engine
