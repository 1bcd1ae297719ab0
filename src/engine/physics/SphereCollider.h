#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A sphere around center, in the object's space; its radius grows with the largest scale axis.
class SphereCollider final : public Collider {
public:
    const Vector3& center() const { return center_; }
    void SetCenter(const Vector3& center);
    float radius() const { return radius_; }
    void SetRadius(float radius);

    Vector3 shapeCenter() const override { return center_; }
    BuiltShape BuildShape(const Vector3& scale) const override;
    Vector3 ClosestPointInShape(const Vector3& p, const Vector3& scale) const override;

private:
    float ScaledRadius(const Vector3& scale) const;

    Vector3 center_{0, 0, 0};
    float radius_ = 0.5f;

public:
    static constexpr auto fields = authored(isTriggerField(), field("center", &SphereCollider::center_),
                                            field("radius", &SphereCollider::radius_));
};

}  // namespace engine
