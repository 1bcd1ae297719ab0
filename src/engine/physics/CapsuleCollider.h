#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A capsule around center in the object's space: height is the whole length, caps included,
// along the direction axis (0 = X, 1 = Y, 2 = Z). A height below twice the radius gives a
// sphere. Changing any of them at run time reshapes the collider (crouching does).
class CapsuleCollider final : public Collider {
public:
    const Vector3& center() const { return center_; }
    void SetCenter(const Vector3& center);
    float radius() const { return radius_; }
    void SetRadius(float radius);
    float height() const { return height_; }
    void SetHeight(float height);
    int direction() const { return direction_; }
    void SetDirection(int axis);

    Vector3 shapeCenter() const override { return center_; }
    BuiltShape BuildShape(const Vector3& scale) const override;
    Vector3 ClosestPointInShape(const Vector3& p, const Vector3& scale) const override;

private:
    struct Dimensions {
        int axis;
        float radius;
        float halfSegment;  // from the centre to each cap's centre
    };
    Dimensions Scaled(const Vector3& scale) const;

    Vector3 center_{0, 0, 0};
    float radius_ = 0.5f;
    float height_ = 2;
    int direction_ = 1;

public:
    static constexpr auto fields = authored(
        isTriggerField(), field("center", &CapsuleCollider::center_), field("radius", &CapsuleCollider::radius_),
        field("height", &CapsuleCollider::height_), field("direction", &CapsuleCollider::direction_));
};

}  // namespace engine
