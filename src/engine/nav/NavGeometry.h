#pragma once

#include "engine/math/Types.h"

#include <cstdint>
#include <vector>

namespace engine {

// Whether agents may stand on a triangle. Not walkable triangles still block (walls, roofs
// of buildings that agents should not reach); walkable ones are also limited by the slope.
enum class NavArea : std::uint8_t { NotWalkable = 0, Walkable = 1 };

// Axis-aligned bounds in world space.
struct NavBounds {
    Vector3 min{0, 0, 0};
    Vector3 max{0, 0, 0};
};

// The inside of a solid: a convex footprint in the ground plane between two heights. Recast
// only sees surfaces, so without it the ground enclosed by a building stays walkable (an
// unreachable patch where SamplePosition could land).
struct NavVolume {
    std::vector<Vector2> footprint;  // (x, z) corners, in order round the outline
    float minY = 0;
    float maxY = 0;  // the top surface itself stays walkable when it is
};

// Triangle soup in world space, the input of a navigation mesh build.
// Winding: a triangle faces up when cross(b - a, c - a) points up, that is when its corners go
// clockwise seen from above with +X right and +Z forward (the engine's front-face winding).
// Only triangles facing up (within the slope limit) can be walked on.
struct NavGeometry {
    std::vector<Vector3> vertices;
    std::vector<std::uint32_t> indices;  // three per triangle
    std::vector<NavArea> areas;          // one per triangle
    std::vector<NavVolume> volumes;      // solids whose inside is never walked on

    std::size_t triangleCount() const { return areas.size(); }
    bool empty() const { return areas.empty(); }
    NavBounds Bounds() const;

    // Appends triangles given in a local space, moved into the world by toWorld.
    void AddTriangles(const std::vector<Vector3>& localVertices, const std::vector<std::uint32_t>& localIndices,
                      NavArea area, const Matrix4& toWorld);
    // A box of the given size around center, in a local space moved by toWorld; faces point out.
    // An upright box (not tilted) is also solid: the ground inside it is removed. Tilted boxes
    // (ramps) are surfaces only.
    void AddBox(const Vector3& center, const Vector3& size, NavArea area, const Matrix4& toWorld);
    // A grid of heights: heights[z * columns + x] is the height at local (x * spacing.x, h, z * spacing.z).
    // Each cell is split along its (x + 1, z)-(x, z + 1) diagonal, as the terrain collider is.
    void AddHeightfield(const std::vector<float>& heights, int columns, int rows, const Vector2& spacing, NavArea area,
                        const Matrix4& toWorld);
    void Append(const NavGeometry& other);
};

}  // namespace engine
