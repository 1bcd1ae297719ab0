/*
 * Feeds one surface's share of the world into the navigation mesh: colliders chosen by
 * collectObjects, then the authored boxes and triangles moved by the object's transform. Enabling
 * only registers the surface with the NavigationSystem, which calls AppendGeometry later, when the
 * mesh is needed, so colliders are read as they are at that time.
 */
#include "engine/nav/NavMeshSurface.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/nav/ColliderGeometry.h"
#include "engine/nav/NavigationSystem.h"

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

void NavMeshSurface::AppendGeometry(NavGeometry& geometry) const {
    if (collectObjects == NavCollectObjects::Children) {
        ColliderGeometry::Append(gameObject(), layerMask, geometry);
    } else if (collectObjects == NavCollectObjects::Scene) {
        for (const auto& root : world().roots())
            if (root->scene() == gameObject().scene() && !root->pendingDestroy())
                ColliderGeometry::Append(*root, layerMask, geometry);
    }
    const Matrix4 toWorld = transform().localToWorldMatrix();
    for (const NavBox& b : boxes) {
        // Rotation applies first, then the centre, then the object's transform, so a box turns
        // about its own centre.
        const Matrix4 m = glm::translate(toWorld, b.center) * glm::mat4_cast(b.rotation);
        geometry.AddBox(Vector3(0), b.size, b.walkable ? NavArea::Walkable : NavArea::NotWalkable, m);
    }
    for (std::size_t i = 0; i < meshes.size(); ++i) {
        const NavTriangles& t = meshes[i];
        std::vector<std::uint32_t> indices;
        // One bad index (3 with three vertices, or any negative) or a count such as 4 drops this
        // whole entry; the other entries still go in.
        bool valid = t.indices.size() % 3 == 0;
        for (int index : t.indices) {
            valid = valid && index >= 0 && static_cast<std::size_t>(index) < t.vertices.size();
            indices.push_back(static_cast<std::uint32_t>(index));
        }
        if (!valid) {
            Log::Errorf(
                "NavMeshSurface on '{}': meshes[{}] has indices that are not triangles of its vertices; "
                "it is left out of the navigation mesh",
                gameObject().name(), i);
            continue;
        }
        geometry.AddTriangles(t.vertices, indices, t.walkable ? NavArea::Walkable : NavArea::NotWalkable, toWorld);
    }
}

void NavMeshSurface::OnEnable() { NavigationSystem::Of(world()).AddSurface(*this); }

void NavMeshSurface::OnDisable() {
    // Looked up directly because Of would add a system just to remove a surface from it.
    if (auto* nav = world().GetSystem<NavigationSystem>()) nav->RemoveSurface(*this);
}

}  // namespace engine
