/*
 * Turns the colliders under a root object into navigation geometry. Append filters the colliders
 * and passes each one kept to AppendCollider, which picks a conversion by its concrete type; a
 * type without a branch adds nothing. Boxes and meshes go in as local shapes with their object's
 * matrix, while spheres and capsules are first reduced to world-space boxes and so go in with an
 * identity matrix. Results accumulate in the caller's NavGeometry, which is never cleared here.
 */
#include "engine/nav/ColliderGeometry.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/Terrain.h"
#include "engine/physics/TerrainCollider.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {

// Checks the indices while converting them to unsigned, because AddTriangles does no range check
// of its own. One bad index rejects the whole mesh, so a negative value that wrapped in the cast
// is never used.
void AppendMesh(const MeshCollider& mesh, NavGeometry& geometry) {
    const auto& vertices = mesh.vertices();
    std::vector<std::uint32_t> indices;
    bool valid = mesh.indices().size() % 3 == 0;
    for (int i : mesh.indices()) {
        valid = valid && i >= 0 && static_cast<std::size_t>(i) < vertices.size();
        indices.push_back(static_cast<std::uint32_t>(i));
    }
    if (!valid) {
        Log::Errorf(
            "MeshCollider on '{}' has indices that are not triangles of its vertices; "
            "it is left out of the navigation mesh",
            mesh.gameObject().name());
        return;
    }
    geometry.AddTriangles(vertices, indices, NavArea::Walkable, mesh.transform().localToWorldMatrix());
}

void AppendTerrain(const TerrainCollider& collider, NavGeometry& geometry) {
    // The collider's own data wins; a Terrain on the same object is only the fallback.
    std::shared_ptr<TerrainData> data = collider.terrainData();
    if (!data)
        if (const auto* terrain = collider.gameObject().GetComponent<Terrain>()) data = terrain->terrainData;
    const int res = data ? data->heightmapResolution : 0;
    // Missing data gives res 0 and returns before data is dereferenced. A grid also needs two
    // samples a side to have a single cell.
    if (res < 2 || data->heights.size() < static_cast<std::size_t>(res) * static_cast<std::size_t>(res)) return;
    std::vector<float> heights;
    heights.reserve(data->heights.size());
    for (int z = 0; z < res; ++z)
        for (int x = 0; x < res; ++x) heights.push_back(data->GetHeight(x, z));
    // Placed at the object's position, axis aligned and unscaled, like the collider.
    geometry.AddHeightfield(heights, res, res, data->heightmapSpacing(), NavArea::Walkable,
                            glm::translate(Matrix4(1.0f), collider.transform().position()));
}

// A capsule blocks as the upright box round it.
void AppendCapsule(const CapsuleCollider& collider, NavGeometry& geometry) {
    // Starts as a cube of the diameter, then stretches the capsule's axis, never below the
    // diameter: radius 0.5, height 2, direction 1 gives (1, 2, 1).
    Vector3 localSize(collider.radius() * 2);
    localSize[std::clamp(collider.direction(), 0, 2)] = std::max(collider.height(), collider.radius() * 2);
    const Vector3 localCenter = collider.center();
    const Transform& t = collider.transform();
    const Matrix4 toWorld = t.localToWorldMatrix();
    Vector3 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
    // The three low bits of i choose the sign on each axis, which visits all eight corners. Taking
    // the extremes after the transform keeps a tilted capsule fully inside the upright box.
    for (int i = 0; i < 8; ++i) {
        const Vector3 corner =
            localCenter + 0.5f * Vector3(i & 1 ? localSize.x : -localSize.x, i & 2 ? localSize.y : -localSize.y,
                                         i & 4 ? localSize.z : -localSize.z);
        const Vector3 w(toWorld * Vector4(corner, 1));
        lo = glm::min(lo, w);
        hi = glm::max(hi, w);
    }
    geometry.AddBox((lo + hi) * 0.5f, hi - lo, NavArea::NotWalkable, Matrix4(1.0f));
}

void AppendCollider(const Collider& c, NavGeometry& geometry) {
    if (const auto* box = dynamic_cast<const BoxCollider*>(&c)) {
        geometry.AddBox(box->center(), box->size(), NavArea::Walkable, box->transform().localToWorldMatrix());
    } else if (const auto* mesh = dynamic_cast<const MeshCollider*>(&c)) {
        AppendMesh(*mesh, geometry);
    } else if (const auto* terrain = dynamic_cast<const TerrainCollider*>(&c)) {
        AppendTerrain(*terrain, geometry);
    } else if (const auto* sphere = dynamic_cast<const SphereCollider*>(&c)) {
        // The largest absolute scale sets the size, so mirroring cannot make it negative: radius
        // 0.5 under scale (1, -3, 2) gives a diameter of 3.
        const Vector3 scale = glm::abs(sphere->transform().lossyScale());
        const float diameter = sphere->radius() * 2 * std::max({scale.x, scale.y, scale.z});
        geometry.AddBox(sphere->transform().TransformPoint(sphere->center()), Vector3(diameter), NavArea::NotWalkable,
                        Matrix4(1.0f));
    } else if (const auto* capsule = dynamic_cast<const CapsuleCollider*>(&c)) {
        AppendCapsule(*capsule, geometry);
    }
}

}  // namespace

void ColliderGeometry::Append(const Object& root, LayerMask layers, NavGeometry& geometry) {
    for (const Collider* c : root.GetComponentsInChildren<Collider>()) {
        if (!c->enabled() || c->isTrigger() || c->attachedRigidbody()) continue;
        // The mask holds one bit per layer, so a mask of 0 lets no collider through.
        if ((layers & LayerBit(c->gameObject().layer())) == 0) continue;
        AppendCollider(*c, geometry);
    }
}

}  // namespace engine
