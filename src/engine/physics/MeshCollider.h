#pragma once

#include "engine/physics/Collider.h"

#include <vector>

namespace engine {

// A static triangle mesh in the object's space (scaled with it). A triangle faces the side its
// normal, cross(b - a, c - a), points to: rays only hit it from there, so a ray that starts
// inside a closed mesh leaves without a hit. It never moves with a rigid body.
class MeshCollider final : public Collider {
public:
    const std::vector<Vector3>& vertices() const { return vertices_; }
    const std::vector<int>& indices() const { return indices_; }
    // Three indices per triangle.
    void SetMesh(std::vector<Vector3> vertices, std::vector<int> indices);

    bool isConvex() const override { return false; }
    BuiltShape BuildShape(const Vector3& scale) const override;
    // The nearest point of the mesh's bounds.
    Vector3 ClosestPointInShape(const Vector3& p, const Vector3& scale) const override;

private:
    std::vector<Vector3> vertices_;
    std::vector<int> indices_;

public:
    static constexpr auto fields = authored(isTriggerField(), field("vertices", &MeshCollider::vertices_),
                                            field("indices", &MeshCollider::indices_));
};

}  // namespace engine
