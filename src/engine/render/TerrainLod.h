#pragma once

// Levels of detail for drawing a terrain grid. The grid is cut into square chunks; a chunk can
// be drawn with every vertex, every second one, every fourth... down to its four corners. Each
// frame a chunk takes the coarsest level whose height error, seen from the eye, stays within a
// budget of pixels, and chunks outside the view are left out. Where neighbours differ, the
// finer chunk's border uses only the coarser one's vertices, so the surface stays closed
// without extra geometry. Indices refer to the grid's vertices (row k, column i at k * n + i).

#include "engine/render/DrawList.h"
#include "engine/render/TerrainMesh.h"

#include <cstdint>
#include <vector>

namespace engine {

class TerrainLod {
public:
    // Cells per side of a chunk at most; chunks are smaller on grids this does not divide.
    static constexpr int kMaxChunkCells = 16;

    // What a camera sees of the terrain, in the terrain's own space (its corner at the origin).
    struct View {
        Frustum frustum;
        Vector3 eye;
        // Screen pixels that one unit covers at distance one (height / (2 tan(fov / 2))).
        float pixelsPerUnit = 1;
        float maxPixelError = 1;
    };

    TerrainLod() = default;
    explicit TerrainLod(const TerrainSurface& surface);

    // The triangles to draw for a view, nearer chunks first (so hidden ground fails the depth
    // test before it is shaded). Replaces the contents of `indices`.
    void Select(const View& view, std::vector<std::uint32_t>& indices) const;

    int chunkCells() const { return chunkCells_; }
    int chunksPerSide() const { return chunksPerSide_; }

private:
    struct Chunk {
        int x0 = 0, z0 = 0;  // first vertex column and row
        Vector3 boundsMin{0}, boundsMax{0};
        std::vector<float> error;  // per level: the largest height difference to the full grid
    };

    int Level(const Chunk& chunk, float distance, const View& view) const;
    void AddChunk(const Chunk& chunk, int step, const int (&edgeSteps)[4], std::vector<std::uint32_t>& out) const;

    int resolution_ = 0;
    int chunkCells_ = 1;
    int chunksPerSide_ = 0;
    std::vector<Chunk> chunks_;  // rows along +Z
    // Scratch of Select, kept so that a frame allocates nothing.
    mutable std::vector<int> levels_;
    mutable std::vector<std::pair<float, int>> order_;
};

}  // namespace engine
