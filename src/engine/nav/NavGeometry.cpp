/*
 * Collects world-space triangles and solid volumes for a navigation mesh build. AddBox and
 * AddHeightfield lay out local vertices and indices and pass them to AddTriangles, which
 * transforms them, shifts the indices and records the area. Two rules hold throughout: indices
 * count from the start of the shared vertex array, and areas has one entry for every three
 * indices. Append merges another geometry under the same rules.
 */
#include "engine/nav/NavGeometry.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace engine {

namespace {

Vector3 Apply(const Matrix4& m, const Vector3& p) { return Vector3(m * Vector4(p, 1.0f)); }

}  // namespace

NavBounds NavGeometry::Bounds() const {
    // Without this return the inverted starting limits below would come back as the bounds.
    if (vertices.empty()) return {};
    NavBounds b{Vector3(std::numeric_limits<float>::max()), Vector3(std::numeric_limits<float>::lowest())};
    for (const Vector3& v : vertices) {
        b.min = glm::min(b.min, v);
        b.max = glm::max(b.max, v);
    }
    return b;
}

void NavGeometry::AddTriangles(const std::vector<Vector3>& localVertices,
                               const std::vector<std::uint32_t>& localIndices, NavArea area, const Matrix4& toWorld) {
    // Must be read before the vertices are added: with 8 already present, local index 3 becomes
    // 11.
    const auto base = static_cast<std::uint32_t>(vertices.size());
    for (const Vector3& v : localVertices) vertices.push_back(Apply(toWorld, v));
    // A mirroring transform turns the winding over; swap two corners to keep the faces' sides.
    const bool mirrored = glm::determinant(glm::mat3(toWorld)) < 0;
    // The i + 2 test drops an incomplete triple at the end, which keeps areas in step with
    // indices.
    for (std::size_t i = 0; i + 2 < localIndices.size(); i += 3) {
        std::array<std::uint32_t, 3> t{localIndices[i], localIndices[i + 1], localIndices[i + 2]};
        if (mirrored) std::swap(t[1], t[2]);
        for (std::uint32_t k : t) indices.push_back(base + k);
        areas.push_back(area);
    }
}

void NavGeometry::AddBox(const Vector3& center, const Vector3& size, NavArea area, const Matrix4& toWorld) {
    const Vector3 h = size * 0.5f;
    std::vector<Vector3> corners;
    // Bit 0 of the corner number selects +x, bit 1 +y and bit 2 +z, so corner 6 is (-x, +y, +z).
    // The face table and the footprint order below both depend on this numbering.
    for (int i = 0; i < 8; ++i)
        corners.push_back(center + Vector3(i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z));
    // Two triangles per face, each wound so that cross(b - a, c - a) points out of the box.
    static const std::vector<std::uint32_t> faces = {
        2, 6, 7, 2, 7, 3,  // top (+Y)
        0, 1, 5, 0, 5, 4,  // bottom (-Y)
        1, 3, 7, 1, 7, 5,  // right (+X)
        0, 4, 6, 0, 6, 2,  // left (-X)
        4, 5, 7, 4, 7, 6,  // front (+Z)
        0, 2, 3, 0, 3, 1,  // back (-Z)
    };
    AddTriangles(corners, faces, area, toWorld);

    const Vector3 up = Vector3(toWorld * Vector4(0, 1, 0, 0));
    // 0.999 allows a tilt of about 2.5 degrees. The absolute value accepts an upside-down box too,
    // and the length test keeps a zero axis out of normalize.
    if (glm::length(up) <= 0 || std::abs(glm::normalize(up).y) < 0.999f) return;
    NavVolume v;
    v.minY = std::numeric_limits<float>::max();
    v.maxY = std::numeric_limits<float>::lowest();
    for (const Vector3& c : corners) {
        const float y = Apply(toWorld, c).y;
        v.minY = std::min(v.minY, y);
        v.maxY = std::max(v.maxY, y);
    }
    // Plain numeric order 0, 1, 4, 5 would make the outline cross itself.
    for (int i : {0, 1, 5, 4}) {  // the bottom face's corners, in order round it
        const Vector3 p = Apply(toWorld, corners[static_cast<std::size_t>(i)]);
        v.footprint.emplace_back(p.x, p.z);
    }
    volumes.push_back(std::move(v));
}

void NavGeometry::AddHeightfield(const std::vector<float>& heights, int columns, int rows, const Vector2& spacing,
                                 NavArea area, const Matrix4& toWorld) {
    if (columns < 2 || rows < 2 || heights.size() < static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows))
        return;
    std::vector<Vector3> local;
    local.reserve(heights.size());
    for (int z = 0; z < rows; ++z)
        for (int x = 0; x < columns; ++x)
            local.emplace_back(static_cast<float>(x) * spacing.x, heights[static_cast<std::size_t>(z * columns + x)],
                               static_cast<float>(z) * spacing.y);
    std::vector<std::uint32_t> tris;
    // Six indices per cell: a 3 by 3 grid has 4 cells and needs 24.
    tris.reserve(static_cast<std::size_t>((columns - 1) * (rows - 1) * 6));
    const auto at = [columns](int x, int z) { return static_cast<std::uint32_t>(z * columns + x); };
    for (int z = 0; z + 1 < rows; ++z)
        for (int x = 0; x + 1 < columns; ++x) {
            // Going to z + 1 before x + 1 makes the cross product point up, so the ground counts
            // as facing up when both spacings are positive.
            tris.insert(tris.end(), {at(x, z), at(x, z + 1), at(x + 1, z)});
            tris.insert(tris.end(), {at(x + 1, z), at(x, z + 1), at(x + 1, z + 1)});
        }
    AddTriangles(local, tris, area, toWorld);
}

void NavGeometry::Append(const NavGeometry& other) {
    // Only the indices need shifting; volumes hold their own coordinates and refer to no vertices.
    const auto base = static_cast<std::uint32_t>(vertices.size());
    vertices.insert(vertices.end(), other.vertices.begin(), other.vertices.end());
    for (std::uint32_t i : other.indices) indices.push_back(base + i);
    areas.insert(areas.end(), other.areas.begin(), other.areas.end());
    volumes.insert(volumes.end(), other.volumes.begin(), other.volumes.end());
}

}  // namespace engine
