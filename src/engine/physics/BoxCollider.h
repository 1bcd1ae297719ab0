#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A box of the given size around center, in the object's space (scaled with it).
class BoxCollider final : public Collider {
public:
    const Vector3& center() const { return center_; }
    void SetCenter(const Vector3& center);
    const Vector3& size() const { return size_; }
    void SetSize(const Vector3& size);

    Vector3 shapeCenter() const override { return center_; }
    BuiltShape BuildShape(const Vector3& scale) const override;
    Vector3 ClosestPointInShape(const Vector3& p, const Vector3& scale) const override;

private:
    Vector3 center_{0, 0, 0};
    Vector3 size_{1, 1, 1};

public:
    static constexpr auto fields =
        authored(isTriggerField(), field("center", &BoxCollider::center_), field("size", &BoxCollider::size_));
};

}  // namespace engine
