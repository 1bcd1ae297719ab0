/*
 * Chooses how finely to draw each chunk of a terrain grid and writes the index list for it. The
 * constructor measures once, per chunk, its bounds and the height error of each coarser level.
 * Select then gives every chunk a level by its distance, sorts those in view from near to far, and
 * has AddChunk emit their triangles. The levels are settled before any triangle is written,
 * because a chunk's border depends on its neighbours' levels. The indices fit a vertex buffer laid
 * out as BuildTerrainMesh lays it out.
 */
#include "engine/render/TerrainLod.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

struct GridPoint {
    int i, k;
};

GridPoint operator+(GridPoint a, GridPoint b) { return {a.i + b.i, a.k + b.k}; }
GridPoint operator*(GridPoint a, int s) { return {a.i * s, a.k * s}; }

// Zero when the point is inside the box.
float DistanceToBox(const Vector3& p, const Vector3& min, const Vector3& max) {
    const Vector3 nearest = glm::clamp(p, min, max);
    return glm::length(p - nearest);
}

}  // namespace

// An invalid surface leaves no chunks, and Select then yields an empty list.
TerrainLod::TerrainLod(const TerrainSurface& s) {
    if (!s.valid()) return;
    resolution_ = s.resolution;
    const int n = resolution_, cells = n - 1;
    // The largest power of two that divides the grid, so that every chunk has every level.
    while (chunkCells_ < kMaxChunkCells && cells % (chunkCells_ * 2) == 0) chunkCells_ *= 2;
    // A grid of 100 cells stops at chunks of 4, since 8 does not divide 100: 25 chunks per side
    // with 3 levels (steps 1, 2 and 4). An odd number of cells gives chunks of one cell and a
    // single level.
    chunksPerSide_ = cells / chunkCells_;
    const int levels = static_cast<int>(std::lround(std::log2(chunkCells_))) + 1;
    const float dx = s.size.x / static_cast<float>(cells), dz = s.size.z / static_cast<float>(cells);
    auto h = [&](int i, int k) { return s.heights[static_cast<std::size_t>(k) * n + i] * s.size.y; };

    chunks_.resize(static_cast<std::size_t>(chunksPerSide_) * chunksPerSide_);
    for (int cz = 0; cz < chunksPerSide_; ++cz)
        for (int cx = 0; cx < chunksPerSide_; ++cx) {
            Chunk& c = chunks_[static_cast<std::size_t>(cz) * chunksPerSide_ + cx];
            c.x0 = cx * chunkCells_;
            c.z0 = cz * chunkCells_;
            float low = h(c.x0, c.z0), high = low;
            // The far border is included, so neighbouring chunks both count the vertices they
            // share.
            for (int k = c.z0; k <= c.z0 + chunkCells_; ++k)
                for (int i = c.x0; i <= c.x0 + chunkCells_; ++i) {
                    low = std::min(low, h(i, k));
                    high = std::max(high, h(i, k));
                }
            c.boundsMin = {static_cast<float>(c.x0) * dx, low, static_cast<float>(c.z0) * dz};
            c.boundsMax = {static_cast<float>(c.x0 + chunkCells_) * dx, high,
                           static_cast<float>(c.z0 + chunkCells_) * dz};
            c.error.assign(static_cast<std::size_t>(levels), 0);
            for (int level = 1; level < levels; ++level) {
                const int step = 1 << level;
                // Starting from the finer level's error keeps the errors from falling as levels
                // get coarser, so Level can stop at the first one that fits.
                float worst = c.error[static_cast<std::size_t>(level - 1)];
                for (int k = c.z0; k <= c.z0 + chunkCells_; ++k)
                    for (int i = c.x0; i <= c.x0 + chunkCells_; ++i) {
                        // The coarse cell holding (i, k), split along the same diagonal as the full grid.
                        const int ci = std::min(c.x0 + (i - c.x0) / step * step, c.x0 + chunkCells_ - step);
                        const int ck = std::min(c.z0 + (k - c.z0) / step * step, c.z0 + chunkCells_ - step);
                        // Where the vertex lies within its coarse cell, 0 to 1. The last row and
                        // column have no cell of their own and use the one before: in a chunk of
                        // 16 at step 4, offset 16 falls in the cell at 12 with a fraction of 1.
                        const float tx = static_cast<float>(i - ci) / step, tz = static_cast<float>(k - ck) / step;
                        const float coarse =
                            tx + tz <= 1
                                ? h(ci, ck) + (h(ci + step, ck) - h(ci, ck)) * tx + (h(ci, ck + step) - h(ci, ck)) * tz
                                : h(ci + step, ck + step) + (h(ci, ck + step) - h(ci + step, ck + step)) * (1 - tx) +
                                      (h(ci + step, ck) - h(ci + step, ck + step)) * (1 - tz);
                        worst = std::max(worst, std::abs(coarse - h(i, k)));
                    }
                c.error[static_cast<std::size_t>(level)] = worst;
            }
        }
}

// The error in pixels is error * pixelsPerUnit / distance, multiplied out here so that a distance
// of 0 needs no division. With 1000 pixels per unit, a budget of 2 and an error of 0.5, a level is
// good from 250 units on. With the eye inside the box, only levels without error pass.
int TerrainLod::Level(const Chunk& chunk, float distance, const View& view) const {
    for (int level = static_cast<int>(chunk.error.size()) - 1; level > 0; --level)
        if (chunk.error[static_cast<std::size_t>(level)] * view.pixelsPerUnit <= view.maxPixelError * distance)
            return level;
    return 0;
}

// Writes to the mutable scratch vectors although it is const, so calls on one object must not
// overlap.
void TerrainLod::Select(const View& view, std::vector<std::uint32_t>& indices) const {
    indices.clear();
    levels_.resize(chunks_.size());
    order_.clear();
    for (std::size_t c = 0; c < chunks_.size(); ++c) {
        const Chunk& chunk = chunks_[c];
        const float distance = DistanceToBox(view.eye, chunk.boundsMin, chunk.boundsMax);
        // Set for chunks out of view too: a visible neighbour reads it to choose the step of their
        // shared edge.
        levels_[c] = Level(chunk, distance, view);
        if (view.frustum.IntersectsBox(chunk.boundsMin, chunk.boundsMax))
            order_.emplace_back(distance, static_cast<int>(c));
    }
    std::sort(order_.begin(), order_.end());
    const int side = chunksPerSide_;
    for (const auto& [distance, c] : order_) {
        const int cx = c % side, cz = c / side;
        const int level = levels_[static_cast<std::size_t>(c)];
        // South, east, north, west: an edge takes the coarser step of the two chunks it joins.
        const int neighbours[4][2] = {{cx, cz - 1}, {cx + 1, cz}, {cx, cz + 1}, {cx - 1, cz}};
        int edgeSteps[4];
        for (int e = 0; e < 4; ++e) {
            const auto [nx, nz] = neighbours[e];
            const bool inside = nx >= 0 && nz >= 0 && nx < side && nz < side;
            const int other = inside ? levels_[static_cast<std::size_t>(nz) * side + nx] : level;
            // Both chunks take the same maximum, so they place the same vertices on the edge. At
            // the terrain's border the chunk's own level stands.
            edgeSteps[e] = 1 << std::max(level, other);
        }
        AddChunk(chunks_[static_cast<std::size_t>(c)], 1 << level, edgeSteps, indices);
    }
}

void TerrainLod::AddChunk(const Chunk& chunk, int step, const int (&edgeSteps)[4],
                          std::vector<std::uint32_t>& out) const {
    const int cells = chunkCells_;
    auto index = [&](GridPoint p) { return static_cast<std::uint32_t>(p.k * resolution_ + p.i); };
    // Front faces wind as the full grid's: (0,0), (1,0), (0,1) turns positively in (i, k).
    auto triangle = [&](GridPoint a, GridPoint b, GridPoint c) {
        // Twice the signed area in (i, k). Triangles without area are dropped and those that turn
        // the wrong way are flipped, so callers may pass corners in either order.
        const int turn = (b.i - a.i) * (c.k - a.k) - (b.k - a.k) * (c.i - a.i);
        if (turn == 0) return;
        if (turn < 0) std::swap(b, c);
        out.insert(out.end(), {index(a), index(b), index(c)});
    };
    auto grid = [&](GridPoint from, int count) {
        for (int k = 0; k < count; ++k)
            for (int i = 0; i < count; ++i) {
                const GridPoint a = from + GridPoint{i, k} * step, b = a + GridPoint{step, 0},
                                c = a + GridPoint{0, step}, d = a + GridPoint{step, step};
                // Split along b-c, the diagonal that the full mesh and the error measurement use.
                triangle(a, b, c);
                triangle(b, d, c);
            }
    };

    const GridPoint origin{chunk.x0, chunk.z0};
    const bool plain = std::all_of(std::begin(edgeSteps), std::end(edgeSteps), [&](int e) { return e == step; });
    // At step == cells the chunk is a single cell with no inside, and no neighbour can be coarser.
    if (step == cells || plain) {
        grid(origin, cells / step);
        return;
    }
    // The inside at this chunk's own step, then a ring of strips, one per edge, each joining
    // the edge (at its step) to the inside's border (at this chunk's step).
    grid(origin + GridPoint{step, step}, cells / step - 2);
    struct Edge {
        GridPoint start, along, inward;
    };
    // In the order of edgeSteps: south, east, north, west. Each starts at the corner where the one
    // before ends.
    const Edge edges[4] = {{origin, {1, 0}, {0, 1}},
                           {origin + GridPoint{cells, 0}, {0, 1}, {-1, 0}},
                           {origin + GridPoint{cells, cells}, {-1, 0}, {0, -1}},
                           {origin + GridPoint{0, cells}, {0, -1}, {1, 0}}};
    for (int e = 0; e < 4; ++e) {
        const Edge& edge = edges[e];
        const int outerStep = edgeSteps[e];
        // Positions along the edge: the outer line runs 0..cells, the inner one step..cells-step.
        int outer = 0, inner = step;
        auto outerPoint = [&](int t) { return edge.start + edge.along * t; };
        auto innerPoint = [&](int t) { return edge.start + edge.inward * step + edge.along * t; };
        while (outer < cells || inner < cells - step) {
            // Advances whichever line lags behind, or the one not yet finished. With 16 cells,
            // step 4 and outer step 8, the outer line goes 0 to 8, the inner one 4 to 8 and 8 to
            // 12, then the outer one 8 to 16: four triangles. Steps are powers of two that divide
            // the chunk, so both lines end exactly at their last vertex.
            if (inner >= cells - step || (outer < cells && outer + outerStep <= inner + step)) {
                triangle(outerPoint(outer), outerPoint(outer + outerStep), innerPoint(inner));
                outer += outerStep;
            } else {
                triangle(outerPoint(outer), innerPoint(inner + step), innerPoint(inner));
                inner += step;
            }
        }
    }
}

}  // namespace engine
