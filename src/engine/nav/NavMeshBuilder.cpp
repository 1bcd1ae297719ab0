/*
 * Turns triangle geometry into Detour tile data in one static call. The input is checked first,
 * then the settings are converted to cell counts, the bounds are cut into a grid of square tiles,
 * and each triangle gets a walkable or null area from its slope. Triangles are listed per tile,
 * and workers draw tile indices from a shared atomic counter, run the Recast pipeline on them and
 * fill one result slot per tile. Only after the workers have joined are the slots read, in index
 * order, into the final mesh data.
 */
#include "engine/nav/NavMeshBuilder.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <fmt/format.h>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstring>
#include <memory>
#include <thread>

namespace engine {

namespace {

// Walkable polygons carry this flag; queries and agents only walk flagged polygons.
constexpr unsigned short kWalkFlag = 1;
// dtCreateNavMeshData refuses polygons with more vertices than this, so Recast is held to Detour's
// own limit.
constexpr int kVertsPerPoly = DT_VERTS_PER_POLYGON;
constexpr int kMaxThreads = 8;

// Recast objects come from rcAlloc functions and must go back through the matching rcFree, so the
// early returns in BuildTile release whatever was allocated by then.
struct RecastDeleter {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
template <typename T>
using RecastPtr = std::unique_ptr<T, RecastDeleter>;

// Returns an empty string when the settings are usable. The first test is written as !(x > 0) so
// that a NaN cell size is refused along with zero and negatives; Build divides by both sizes.
std::string CheckSettings(const NavMeshSettings& s) {
    if (!(s.cellSize > 0) || !(s.cellHeight > 0)) return "cellSize and cellHeight must be above 0";
    if (!(s.agentHeight > 0) || s.agentRadius < 0 || s.agentMaxClimb < 0) return "the agent's size is invalid";
    if (s.tileSize < 8 || s.tileSize > 1024) return "tileSize must be 8 to 1024 cells";
    if (s.agentMaxSlope < 0 || s.agentMaxSlope >= 90) return "agentMaxSlope must be 0 to below 90 degrees";
    return {};
}

// Read-only input shared by all workers. It holds references to Build's arguments and locals, so
// it must not outlive that call.
struct Job {
    const NavGeometry& geometry;
    const std::vector<unsigned char>& areas;  // Recast area per triangle
    const rcConfig& base;
    NavBounds bounds;
    float tileWorld = 0;
};

// Has three outcomes: an error, no error with empty data (a valid empty tile), or data with its
// polygon count.
struct TileResult {
    std::vector<std::uint8_t> data;  // empty: nothing walkable in the tile
    int polygons = 0;
    std::string error;
};

// Runs the Recast steps for one tile and packs the outcome for Detour. It writes only to its own
// locals, which is what lets several threads call it with the same job.
TileResult BuildTile(const Job& job, int tx, int tz, const std::vector<std::uint32_t>& triangles) {
    TileResult out;
    rcContext ctx(false);
    // Copied because the bounds differ per tile while the base is shared between threads.
    rcConfig cfg = job.base;
    const float border = static_cast<float>(cfg.borderSize) * cfg.cs;
    // The box is the tile plus a border on each side in x and z, and the full height in y. With
    // 0.3 cells, 64-cell tiles and a 5-cell border, tile 1 runs from 19.2 - 1.5 = 17.7 to 38.4 +
    // 1.5 = 39.9 past the minimum: 22.2 units, or the 74 cells of cfg.width.
    cfg.bmin[0] = job.bounds.min.x + static_cast<float>(tx) * job.tileWorld - border;
    cfg.bmin[1] = job.bounds.min.y;
    cfg.bmin[2] = job.bounds.min.z + static_cast<float>(tz) * job.tileWorld - border;
    cfg.bmax[0] = job.bounds.min.x + static_cast<float>(tx + 1) * job.tileWorld + border;
    cfg.bmax[1] = job.bounds.max.y;
    cfg.bmax[2] = job.bounds.min.z + static_cast<float>(tz + 1) * job.tileWorld + border;
    const auto fail = [&](const char* step) {
        out.error = fmt::format("tile ({}, {}): {} failed", tx, tz, step);
        return out;
    };

    RecastPtr<rcHeightfield> solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
        return fail("creating the heightfield");
    const auto& g = job.geometry;
    for (std::uint32_t t : triangles) {
        // Recast reads three consecutive floats from each pointer, so Vector3 must stay x, y, z
        // without gaps.
        const float* a = &g.vertices[g.indices[t * 3]].x;
        const float* b = &g.vertices[g.indices[t * 3 + 1]].x;
        const float* c = &g.vertices[g.indices[t * 3 + 2]].x;
        // Triangles with a null area are rasterized too: they cannot be walked on, but still block
        // the space they fill.
        if (!rcRasterizeTriangle(&ctx, a, b, c, job.areas[t], *solid, cfg.walkableClimb)) return fail("rasterizing");
    }
    // This filter can make spans walkable again, while the next two only take walkability away.
    // Run later, it could bring back ledges or low gaps they had removed.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    RecastPtr<rcCompactHeightfield> chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf))
        return fail("compacting the heightfield");
    solid.reset();
    // Clear the insides of solids, keeping their top surfaces (one cell below the top).
    for (const NavVolume& v : g.volumes) {
        // Footprints are 2D, with their y used as world z. The height stored in each point is
        // filler, since the vertical range is passed separately. Marking comes before erosion so
        // that the agent radius is also kept around these volumes.
        std::vector<float> outline;
        for (const Vector2& p : v.footprint) outline.insert(outline.end(), {p.x, v.minY, p.y});
        rcMarkConvexPolyArea(&ctx, outline.data(), static_cast<int>(v.footprint.size()), v.minY, v.maxY - cfg.ch,
                             RC_NULL_AREA, *chf);
    }
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return fail("eroding by the agent radius");
    // rcBuildRegions grows its regions from this distance field, so it must be computed first and
    // after erosion has settled the walkable area.
    if (!rcBuildDistanceField(&ctx, *chf)) return fail("building the distance field");
    if (!rcBuildRegions(&ctx, *chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea))
        return fail("building regions");

    RecastPtr<rcContourSet> cset(rcAllocContourSet());
    if (!cset || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset))
        return fail("building contours");
    // No contours means nothing to walk on here, which is an empty tile and not an error.
    if (cset->nconts == 0) return out;
    RecastPtr<rcPolyMesh> pmesh(rcAllocPolyMesh());
    if (!pmesh || !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh)) return fail("building polygons");
    RecastPtr<rcPolyMeshDetail> dmesh(rcAllocPolyMeshDetail());
    if (!dmesh || !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh))
        return fail("building the detail mesh");
    if (pmesh->npolys == 0) return out;
    // Mesh indices are 16 bits wide and 0xffff marks an unused slot, so it cannot also number a
    // vertex.
    if (pmesh->nverts >= 0xffff) return fail("too many vertices; lower tileSize");

    for (int i = 0; i < pmesh->npolys; ++i) {
        // Read the area before it is overwritten: afterwards all polygons share Detour area 0, and
        // only the flag tells walkable ones apart.
        const bool walkable = pmesh->areas[i] == RC_WALKABLE_AREA;
        pmesh->areas[i] = 0;
        pmesh->flags[i] = walkable ? kWalkFlag : 0;
    }
    dtNavMeshCreateParams params;
    // Zeroing also leaves the off-mesh connection count at 0, so the tile has none.
    std::memset(&params, 0, sizeof(params));
    params.verts = pmesh->verts;
    params.vertCount = pmesh->nverts;
    params.polys = pmesh->polys;
    params.polyAreas = pmesh->areas;
    params.polyFlags = pmesh->flags;
    params.polyCount = pmesh->npolys;
    params.nvp = pmesh->nvp;
    params.detailMeshes = dmesh->meshes;
    params.detailVerts = dmesh->verts;
    params.detailVertsCount = dmesh->nverts;
    params.detailTris = dmesh->tris;
    params.detailTriCount = dmesh->ntris;
    // Converted back from whole cells, so the tile stores the rounded agent: a climb of 0.9 with
    // 0.2 cells became 4 cells and is stored as 0.8.
    params.walkableHeight = static_cast<float>(cfg.walkableHeight) * cfg.ch;
    params.walkableRadius = static_cast<float>(cfg.walkableRadius) * cfg.cs;
    params.walkableClimb = static_cast<float>(cfg.walkableClimb) * cfg.ch;
    params.tileX = tx;
    // Detour's second tile axis is y, which here is the grid's z index.
    params.tileY = tz;
    params.tileLayer = 0;
    // rcBuildContours has already taken the border off these bounds, so they describe the tile
    // itself, unlike cfg.bmin and cfg.bmax.
    rcVcopy(params.bmin, pmesh->bmin);
    rcVcopy(params.bmax, pmesh->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    unsigned char* blob = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &blob, &size)) return fail("creating the Detour tile");
    // The blob belongs to Detour's allocator, so it is copied out and released with dtFree.
    out.data.assign(blob, blob + size);
    dtFree(blob);
    out.polygons = pmesh->npolys;
    return out;
}

// Rounds down, and gives 0 for both 0 and 1.
int Log2(unsigned v) {
    int r = 0;
    while (v >>= 1) ++r;
    return r;
}

// Smallest power of two not below v: 9 gives 16, while 0 and 1 give 1.
unsigned NextPow2(unsigned v) {
    unsigned p = 1;
    while (p < v) p <<= 1;
    return p;
}

}  // namespace

NavMeshBuildResult NavMeshBuilder::Build(const NavGeometry& geometry, const NavMeshSettings& s, int threads) {
    const auto started = std::chrono::steady_clock::now();
    NavMeshBuildResult result;
    if (std::string e = CheckSettings(s); !e.empty()) {
        result.error = "invalid settings: " + e;
        return result;
    }
    if (geometry.empty()) {
        result.error = "there is no geometry to build from";
        return result;
    }
    if (geometry.indices.size() != geometry.areas.size() * 3) {
        result.error = "the geometry's triangle and area counts differ";
        return result;
    }
    // Indices are used unchecked from here on, in the slope test, the tile lists and BuildTile.
    for (std::uint32_t i : geometry.indices)
        if (i >= geometry.vertices.size()) {
            result.error = "a triangle refers to a missing vertex";
            return result;
        }

    rcConfig cfg;
    std::memset(&cfg, 0, sizeof(cfg));
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentMaxSlope;
    // Height and radius round up and climb rounds down, so rounding errs towards a larger, less
    // able agent. A radius of 0.5 with 0.3 cells is 1.67, so 2 cells.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(s.edgeMaxLength / cfg.cs);
    cfg.maxSimplificationError = s.edgeMaxError;
    // The settings give a side length, while Recast wants an area in cells: 8 becomes 64.
    cfg.minRegionArea = s.regionMinSize * s.regionMinSize;
    cfg.mergeRegionArea = s.regionMergeSize * s.regionMergeSize;
    cfg.maxVertsPerPoly = kVertsPerPoly;
    cfg.tileSize = s.tileSize;
    // Three cells beyond the eroded radius keep the effects of the heightfield's cut edge out of
    // the tile proper.
    cfg.borderSize = cfg.walkableRadius + 3;
    cfg.width = cfg.tileSize + cfg.borderSize * 2;
    cfg.height = cfg.tileSize + cfg.borderSize * 2;
    // A distance of 0 turns off height sampling inside polygons.
    cfg.detailSampleDist = s.detailSampleDistance < 0.9f ? 0 : cfg.cs * s.detailSampleDistance;
    cfg.detailSampleMaxError = cfg.ch * s.detailSampleMaxError;

    const NavBounds bounds = geometry.Bounds();
    const float tileWorld = static_cast<float>(s.tileSize) * s.cellSize;
    // At least one tile, even when the geometry has no extent along an axis.
    const int tilesX = std::max(1, static_cast<int>(std::ceil((bounds.max.x - bounds.min.x) / tileWorld)));
    const int tilesZ = std::max(1, static_cast<int>(std::ceil((bounds.max.z - bounds.min.z) / tileWorld)));
    // Tile and polygon numbers share 22 bits of Detour's 32-bit polygon reference, leaving 10 for
    // the salt, the fewest Detour accepts. A 3 x 3 grid needs 9 slots, rounded to 16: 4 tile bits
    // and 18 polygon bits. At the limit of 14 tile bits, 8 remain, or 256 polygons per tile.
    const int tileBits = Log2(NextPow2(static_cast<unsigned>(tilesX * tilesZ)));
    if (tileBits > 14) {
        result.error = fmt::format("{} x {} tiles are too many; raise tileSize or cellSize", tilesX, tilesZ);
        return result;
    }
    const int polyBits = 22 - tileBits;

    // Recast area per triangle: walkable only when flagged so and not too steep.
    std::vector<unsigned char> areas(geometry.triangleCount(), RC_NULL_AREA);
    // A slope is walkable when its unit normal's y exceeds this cosine, about 0.707 for 45
    // degrees. Faces wound to point down have a negative y and stay null, as do zero-area
    // triangles, whose length of 0 cannot be divided by.
    const float minUp = std::cos(s.agentMaxSlope / 180.0f * 3.14159265f);
    for (std::size_t t = 0; t < areas.size(); ++t) {
        if (geometry.areas[t] != NavArea::Walkable) continue;
        const Vector3& a = geometry.vertices[geometry.indices[t * 3]];
        const Vector3 n = glm::cross(geometry.vertices[geometry.indices[t * 3 + 1]] - a,
                                     geometry.vertices[geometry.indices[t * 3 + 2]] - a);
        const float len = glm::length(n);
        if (len > 0 && n.y / len > minUp) areas[t] = RC_WALKABLE_AREA;
    }

    // Each tile rasterizes the triangles overlapping it and its border.
    std::vector<std::vector<std::uint32_t>> tileTriangles(static_cast<std::size_t>(tilesX * tilesZ));
    const float border = static_cast<float>(cfg.borderSize) * cfg.cs;
    for (std::uint32_t t = 0; t < geometry.triangleCount(); ++t) {
        Vector3 lo = geometry.vertices[geometry.indices[t * 3]], hi = lo;
        for (int k = 1; k < 3; ++k) {
            lo = glm::min(lo, geometry.vertices[geometry.indices[t * 3 + k]]);
            hi = glm::max(hi, geometry.vertices[geometry.indices[t * 3 + k]]);
        }
        // Widening by the border can reach past the grid, hence the clamp. With 19.2 tiles and a
        // border of 1.5, a triangle from 20 to 21 spans 18.5 to 22.5 and is listed in tiles 0 and
        // 1.
        const auto cell = [&](float v, float origin, int count) {
            return std::clamp(static_cast<int>(std::floor((v - origin) / tileWorld)), 0, count - 1);
        };
        const int x0 = cell(lo.x - border, bounds.min.x, tilesX), x1 = cell(hi.x + border, bounds.min.x, tilesX);
        const int z0 = cell(lo.z - border, bounds.min.z, tilesZ), z1 = cell(hi.z + border, bounds.min.z, tilesZ);
        for (int z = z0; z <= z1; ++z)
            for (int x = x0; x <= x1; ++x) tileTriangles[static_cast<std::size_t>(z * tilesX + x)].push_back(t);
    }

    const Job job{geometry, areas, cfg, bounds, tileWorld};
    std::vector<TileResult> tiles(tileTriangles.size());
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
        // The atomic increment hands out each index once, so no two workers write the same slot
        // and the vector needs no lock.
        for (std::size_t i = next++; i < tiles.size(); i = next++) {
            if (tileTriangles[i].empty()) continue;
            const int tx = static_cast<int>(i) % tilesX, tz = static_cast<int>(i) / tilesX;
            tiles[i] = BuildTile(job, tx, tz, tileTriangles[i]);
        }
    };
    const int hardware = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    // More workers than tiles would have nothing to do.
    const int workers =
        std::clamp(threads > 0 ? threads : std::min(hardware, kMaxThreads), 1, static_cast<int>(tiles.size()));
    {
        // The calling thread works too, so one thread fewer is started. The jthreads join when
        // this block ends, which must happen before the tiles are read.
        std::vector<std::jthread> pool;
        for (int w = 1; w < workers; ++w) pool.emplace_back(work);
        work();
    }

    NavMeshData data;
    data.origin[0] = bounds.min.x;
    data.origin[1] = bounds.min.y;
    data.origin[2] = bounds.min.z;
    data.tileWidth = tileWorld;
    data.tileHeight = tileWorld;
    data.maxTiles = 1 << tileBits;
    data.maxPolys = 1 << polyBits;
    // Going by index also makes the reported error the first in tile order, not the first to
    // occur.
    for (auto& tile : tiles) {
        if (!tile.error.empty()) {
            result.error = tile.error;
            return result;
        }
        if (tile.polygons > data.maxPolys) {
            result.error = "a tile has too many polygons; lower tileSize";
            return result;
        }
        // Dropping empty tiles is fine because each blob carries its own grid position.
        if (tile.data.empty()) continue;
        result.polygons += tile.polygons;
        data.tiles.push_back(std::move(tile.data));
    }
    if (data.tiles.empty()) {
        result.error = "nothing in the geometry is walkable";
        return result;
    }
    // Set only here, so an earlier return leaves data empty, which callers take as failure.
    result.data = std::move(data);
    result.milliseconds = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    return result;
}

}  // namespace engine
