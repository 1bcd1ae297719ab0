/*
 * Builds a static Bullet triangle mesh from authored vertices and indices, and uses the scaled
 * vertices' bounding box for nearest-point queries. BuildShape checks the indices before reading
 * any vertex through them, and returns an empty result after logging when they cannot be used.
 */
#include "engine/physics/MeshCollider.h"

#include "engine/core/Log.h"
#include "engine/physics/BulletMath.h"

#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btTriangleMesh.h>

#include <limits>

namespace engine {

void MeshCollider::SetMesh(std::vector<Vector3> vertices, std::vector<int> indices) {
    vertices_ = std::move(vertices);
    indices_ = std::move(indices);
    ShapeChanged();
}

BuiltShape MeshCollider::BuildShape(const Vector3& scale) const {
    if (indices_.empty() || indices_.size() % 3 != 0) {
        Log::Errorf("MeshCollider on \"{}\": {} indices do not make whole triangles; it does not collide", name(),
                    indices_.size());
        return {};
    }
    const auto count = static_cast<int>(vertices_.size());
    for (std::size_t i = 0; i < indices_.size(); ++i)
        if (indices_[i] < 0 || indices_[i] >= count) {
            Log::Errorf("MeshCollider on \"{}\": index {} at {} is not one of its {} vertices; it does not collide",
                        name(), indices_[i], i, count);
            return {};
        }
    // The flags ask for 32-bit indices and three-component vertices.
    auto mesh = std::make_shared<btTriangleMesh>(true, false);
    for (std::size_t i = 0; i < indices_.size(); i += 3)
        mesh->addTriangle(ToBt(vertices_[static_cast<std::size_t>(indices_[i])] * scale),
                          ToBt(vertices_[static_cast<std::size_t>(indices_[i + 1])] * scale),
                          ToBt(vertices_[static_cast<std::size_t>(indices_[i + 2])] * scale));
    // The shape holds only a raw pointer to the mesh, so the mesh travels along as keepAlive and
    // must outlive it.
    auto shape = std::make_unique<btBvhTriangleMeshShape>(mesh.get(), true);
    return {std::move(mesh), std::move(shape)};
}

Vector3 MeshCollider::ClosestPointInShape(const Vector3& p, const Vector3& scale) const {
    if (vertices_.empty()) return p;
    // The box starts inverted, so the first vertex sets both corners.
    Vector3 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
    for (const Vector3& v : vertices_) {
        // Scaling comes before min and max because a negative scale swaps the ends: x from 1 to 3
        // scaled by -2 spans -6 to -2.
        lo = glm::min(lo, v * scale);
        hi = glm::max(hi, v * scale);
    }
    return glm::clamp(p, lo, hi);
}

}  // namespace engine
