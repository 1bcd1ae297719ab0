#include "engine/render/TerrainLod.h"

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include <cmath>
#include <map>
#include <utility>

using namespace engine;

namespace {

// A square terrain of `resolution` samples a side, 10 units a cell, heights from `height`.
template <typename F>
TerrainSurface Surface(int resolution, F height) {
    TerrainSurface s;
    s.resolution = resolution;
    s.size = {10.0f * static_cast<float>(resolution - 1), 50, 10.0f * static_cast<float>(resolution - 1)};
    for (int k = 0; k < resolution; ++k)
        for (int i = 0; i < resolution; ++i) s.heights.push_back(height(i, k));
    return s;
}

// Long hills (15 units high) with a little grain (0.1 units) on every sample: coarse levels
// fit far chunks, fine ones near chunks.
TerrainSurface Rough(int resolution) {
    return Surface(resolution, [](int i, int k) {
        return 0.5f + 0.3f * std::sin(i * 0.05f) * std::cos(k * 0.04f) + 0.002f * std::sin(i * 1.7f + k * 2.3f);
    });
}

TerrainSurface Flat(int resolution) {
    return Surface(resolution, [](int, int) { return 0.3f; });
}

// A camera at `eye` looking at `target` (terrain space), 60 degrees high on a 720-pixel screen.
TerrainLod::View Look(Vector3 eye, Vector3 target, float maxPixelError = 2) {
    const Matrix4 viewProj =
        glm::perspective(glm::radians(60.0f), 16.0f / 9.0f, 0.3f, 5000.0f) * glm::lookAt(eye, target, {0, 1, 0});
    return {Frustum(viewProj), eye, 720 / (2 * std::tan(glm::radians(30.0f))), maxPixelError};
}

// Seen from high above the middle: every chunk is in view.
TerrainLod::View Above(const TerrainSurface& s, float maxPixelError) {
    const Vector3 middle(s.size.x * 0.5f, 0, s.size.z * 0.5f);
    return Look(middle + Vector3(0, 4000, 100), middle, maxPixelError);
}

struct Triangulation {
    int triangles = 0;
    long twiceArea = 0;            // in cells, doubled
    int clockwise = 0;             // triangles wound against the grid's front faces
    int unmatchedInsideEdges = 0;  // edges inside the terrain without an opposite twin
    int strayBorderEdges = 0;      // edges used once that are not on the terrain's border
};

// Checks that the triangles tile the whole grid, every edge inside meeting its twin: no gaps,
// no overlaps and no vertex left in the middle of a neighbour's edge.
Triangulation Inspect(const std::vector<std::uint32_t>& indices, int resolution) {
    Triangulation t;
    std::map<std::pair<std::uint32_t, std::uint32_t>, int> edges;
    for (std::size_t n = 0; n + 2 < indices.size(); n += 3) {
        const std::uint32_t v[3] = {indices[n], indices[n + 1], indices[n + 2]};
        auto i = [&](int j) { return static_cast<long>(v[j] % resolution); };
        auto k = [&](int j) { return static_cast<long>(v[j] / resolution); };
        const long turn = (i(1) - i(0)) * (k(2) - k(0)) - (k(1) - k(0)) * (i(2) - i(0));
        if (turn <= 0) ++t.clockwise;
        t.twiceArea += std::abs(turn);
        ++t.triangles;
        for (int j = 0; j < 3; ++j) ++edges[{v[j], v[(j + 1) % 3]}];
    }
    const auto last = static_cast<std::uint32_t>(resolution - 1);
    auto onBorder = [&](std::uint32_t a, std::uint32_t b) {
        const std::uint32_t ia = a % resolution, ka = a / resolution, ib = b % resolution, kb = b / resolution;
        return (ia == ib && (ia == 0 || ia == last)) || (ka == kb && (ka == 0 || ka == last));
    };
    for (const auto& [edge, count] : edges) {
        const bool twin = edges.count({edge.second, edge.first}) > 0;
        if (count != 1 || !twin) {
            if (onBorder(edge.first, edge.second) && count == 1 && !twin) continue;
            if (twin)
                ++t.unmatchedInsideEdges;
            else
                ++t.strayBorderEdges;
        }
    }
    return t;
}

TEST(TerrainLodTest, EveryViewTilesTheWholeGridWithoutCracks) {
    struct Case {
        const char* name;
        TerrainSurface surface;
        Vector3 eyeCellOffset;  // from the grid's first corner, in cells (10 units)
    };
    const Case cases[] = {
        {"rough, eye over a corner", Rough(129), {2, 3, 2}},
        {"rough, eye over the middle", Rough(129), {64, 4, 64}},
        {"rough, eye low over an edge", Rough(65), {30, 1, 1}},
        {"flat with a rough corner",
         Surface(129, [](int i, int k) { return i + k < 40 ? 0.4f * std::sin(i * 1.3f) : 0.2f; }),
         {70, 5, 90}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TerrainLod lod(c.surface);
        const int cells = c.surface.resolution - 1;
        // Every chunk in view, levels chosen for an eye near the terrain.
        TerrainLod::View view = Above(c.surface, 2);
        view.eye = c.eyeCellOffset * 10.0f;
        std::vector<std::uint32_t> indices;
        lod.Select(view, indices);
        const Triangulation t = Inspect(indices, c.surface.resolution);
        EXPECT_EQ(t.twiceArea, 2L * cells * cells);
        EXPECT_EQ(t.clockwise, 0);
        EXPECT_EQ(t.unmatchedInsideEdges, 0);
        EXPECT_EQ(t.strayBorderEdges, 0);
        // Neither everything at full detail nor everything at the coarsest level.
        EXPECT_LT(t.triangles, 2 * cells * cells);
        EXPECT_GT(t.triangles, 2 * lod.chunksPerSide() * lod.chunksPerSide());
    }
}

TEST(TerrainLodTest, DetailFollowsTheErrorBudget) {
    const TerrainSurface rough = Rough(65);
    const TerrainLod lod(rough);
    std::vector<std::uint32_t> indices;
    // No error allowed: the full grid.
    lod.Select(Above(rough, 0), indices);
    EXPECT_EQ(indices.size(), 64u * 64u * 6u);
    // Flat ground has no error at any level: two triangles a chunk, however near the eye.
    const TerrainSurface flat = Flat(65);
    const TerrainLod flatLod(flat);
    TerrainLod::View near = Above(flat, 0);
    near.eye = {5, 2, 5};
    flatLod.Select(near, indices);
    EXPECT_EQ(indices.size(), static_cast<std::size_t>(flatLod.chunksPerSide() * flatLod.chunksPerSide() * 6));
}

TEST(TerrainLodTest, ChunksOutOfViewAreLeftOutAndNearerOnesComeFirst) {
    const TerrainSurface s = Flat(129);  // 1280 units a side, 8 x 8 chunks of 160
    const TerrainLod lod(s);
    ASSERT_EQ(lod.chunksPerSide(), 8);
    std::vector<std::uint32_t> indices;
    // Standing outside the terrain, looking away from it.
    lod.Select(Look({-100, 20, 640}, {-200, 20, 640}), indices);
    EXPECT_TRUE(indices.empty());
    // Standing in the middle, looking along +X: the chunks behind are not drawn, and the first
    // triangles drawn belong to a chunk beside the eye.
    lod.Select(Look({640, 20, 640}, {1000, 20, 640}), indices);
    ASSERT_FALSE(indices.empty());
    EXPECT_LT(indices.size(), 8u * 8u * 6u);
    for (std::uint32_t v : indices) ASSERT_GE(v % 129, 64u) << "columns behind the eye are out of view";
    EXPECT_EQ(indices[0] % 129 / 16, 4u);
    EXPECT_GE(indices[0] / 129, 48u);
    EXPECT_LE(indices[0] / 129, 80u);
}

TEST(TerrainLodTest, GridsNotDividedBySixteenUseSmallerChunks) {
    // 12 cells: chunks of 4; 11 cells: chunks of one cell, so always the full grid.
    const TerrainLod twelve(Rough(13));
    EXPECT_EQ(twelve.chunkCells(), 4);
    EXPECT_EQ(twelve.chunksPerSide(), 3);
    const TerrainSurface odd = Rough(12);
    const TerrainLod eleven(odd);
    EXPECT_EQ(eleven.chunkCells(), 1);
    std::vector<std::uint32_t> indices;
    eleven.Select(Above(odd, 1000), indices);
    EXPECT_EQ(indices.size(), 11u * 11u * 6u);
    // An invalid surface draws nothing.
    TerrainSurface broken = odd;
    broken.heights.pop_back();
    TerrainLod none(broken);
    none.Select(Above(odd, 1), indices);
    EXPECT_TRUE(indices.empty());
}

}  // namespace
