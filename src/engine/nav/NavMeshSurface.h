#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/math/Types.h"
#include "engine/nav/NavGeometry.h"
#include "engine/nav/NavMeshSettings.h"
#include "engine/physics/PhysicsTypes.h"

#include <vector>

namespace engine {

// A box of walkable ground or an obstacle, in the surface object's space.
struct NavBox {
    Vector3 center{0, 0, 0};
    Vector3 size{1, 1, 1};
    Quaternion rotation{1, 0, 0, 0};
    bool walkable = true;  // false: it blocks, and its top is not walked on either

    static constexpr auto fields = authored(field("center", &NavBox::center), field("size", &NavBox::size),
                                            field("rotation", &NavBox::rotation), field("walkable", &NavBox::walkable));
};

// Authored triangles in the surface object's space, wound as NavGeometry says.
struct NavTriangles {
    std::vector<Vector3> vertices;
    std::vector<int> indices;  // three per triangle
    bool walkable = true;

    static constexpr auto fields =
        authored(field("vertices", &NavTriangles::vertices), field("indices", &NavTriangles::indices),
                 field("walkable", &NavTriangles::walkable));
};

// Which static colliders a surface takes in (see ColliderGeometry for what counts as static).
enum class NavCollectObjects {
    None = 0,      // only the authored boxes and triangles
    Children = 1,  // the colliders on the surface's object and its descendants
    Scene = 2,     // every collider of the surface's scene, objects spawned since included
};

// Authored input of the world's navigation mesh for one agent type (agentTypeID, 0 unless
// set). Every enabled surface of a type contributes its static colliders, boxes and triangles
// (moved by its transform) to that type's mesh; the first one's settings apply. A second
// surface on the same object with another type and a larger agentRadius gives big agents
// (vehicles) a mesh of their own over the same ground.
// Put the surface on the root of a map's fixed geometry, so that what is spawned during play
// (which would change the mesh and miss the cache) stays out. In a scene file:
//   {"type": "NavMeshSurface", "collectObjects": 1, "layerMask": 4294967295,
//    "settings": {"agentRadius": 0.5, "tileSize": 64},
//    "boxes": [{"center": [0, -0.5, 0], "size": [200, 1, 200]},
//              {"center": [20, 2, 0], "size": [8, 4, 8], "rotation": [0, 30, 0], "walkable": false}],
//    "meshes": [{"vertices": [[0, 0, 0], [0, 0, 4], [4, 1, 4]], "indices": [0, 1, 2]}]}
// The mesh is built (or read from the cache beside the scene file) the first time it is needed
// after a surface is enabled or disabled, at the latest at the end of that frame, from the
// colliders as they are then; moving or switching colliders later does not rebuild it, so
// blockers that come and go during play belong on a layer outside layerMask.
class NavMeshSurface final : public Component {
public:
    NavCollectObjects collectObjects = NavCollectObjects::Children;
    LayerMask layerMask = kAllLayers;  // the layers whose colliders are taken in (bit n: layer n)
    std::vector<NavBox> boxes;
    std::vector<NavTriangles> meshes;
    NavMeshSettings settings;
    int agentTypeID = 0;

    // Appends this surface's geometry in world space; triangles with bad indices are skipped
    // with an error in the log.
    void AppendGeometry(NavGeometry& geometry) const;

    void OnEnable() override;
    void OnDisable() override;

    static constexpr auto fields = authored(
        field("collectObjects", &NavMeshSurface::collectObjects), field("layerMask", &NavMeshSurface::layerMask),
        field("boxes", &NavMeshSurface::boxes), field("meshes", &NavMeshSurface::meshes),
        field("settings", &NavMeshSurface::settings), field("agentTypeID", &NavMeshSurface::agentTypeID));
};

}  // namespace engine
