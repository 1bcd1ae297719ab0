/*
 * Wraps a Detour navigation mesh, its query object and one filter shared by the lookups. Create
 * must succeed before anything else can run, as it is the only way to get an instance. Path and
 * raycast queries first snap their start to a nearby polygon and then search from polygon to
 * polygon. KeepReachableFrom changes the mesh itself by clearing polygon flags, and because the
 * queries pass the same filter, they skip those polygons from then on.
 */
#include "engine/nav/NavMesh.h"

#include "engine/core/Random.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cfloat>
#include <cstring>
#include <unordered_set>

namespace engine {

namespace {

// Size of the query's node pool. A search that runs out of nodes ends at the best polygon found so
// far, which CalculatePath reports as Partial.
constexpr int kMaxNodes = 8192;
// A longer polygon path is cut at its far end, so it also comes out as Partial.
constexpr int kMaxPathPolys = 2048;
constexpr int kMaxCorners = 512;

// Detour wants draws in [0, 1).
float RandomUnit() { return std::min(Random::Value(), 0.99999994f); }

// The filter's test of a polygon's flags, which the Detour build here does not export.
bool Passes(const dtQueryFilter& filter, const dtPoly& poly) {
    // Flags of 0 fail whatever the filter includes, which is what KeepReachableFrom relies on.
    return (poly.flags & filter.getIncludeFlags()) != 0 && (poly.flags & filter.getExcludeFlags()) == 0;
}

}  // namespace

float NavMeshPath::Length() const {
    // An Invalid path has no corners, and it and a path of one corner both measure 0.
    float total = 0;
    for (std::size_t i = 1; i < corners.size(); ++i) total += glm::distance(corners[i - 1], corners[i]);
    return total;
}

// Detour allocated these objects, so they have to go back through its own free functions rather
// than delete.
void NavMesh::MeshDeleter::operator()(dtNavMesh* m) const { dtFreeNavMesh(m); }
void NavMesh::QueryDeleter::operator()(dtNavMeshQuery* q) const { dtFreeNavMeshQuery(q); }

NavMesh::NavMesh() = default;
// Defined here because destroying filter_ needs the full dtQueryFilter type, which the header only
// declares. Members are destroyed in reverse order, so the query goes before the mesh it points
// to.
NavMesh::~NavMesh() = default;

std::unique_ptr<NavMesh> NavMesh::Create(const NavMeshData& data, std::string* error) {
    const auto fail = [error](const char* why) {
        if (error) *error = why;
        return nullptr;
    };
    // The constructor is private, so make_unique cannot call it.
    std::unique_ptr<NavMesh> nav(new NavMesh());
    nav->mesh_.reset(dtAllocNavMesh());
    nav->query_.reset(dtAllocNavMeshQuery());
    nav->filter_ = std::make_unique<dtQueryFilter>();
    if (!nav->mesh_ || !nav->query_) return fail("out of memory");
    // Written as !(x > 0) so that NaN is refused along with zero and negative sizes.
    if (data.maxTiles <= 0 || data.maxPolys <= 0 || !(data.tileWidth > 0) || !(data.tileHeight > 0))
        return fail("the tile layout is invalid");

    dtNavMeshParams params;
    std::memset(&params, 0, sizeof(params));
    std::copy(std::begin(data.origin), std::end(data.origin), params.orig);
    params.tileWidth = data.tileWidth;
    params.tileHeight = data.tileHeight;
    params.maxTiles = data.maxTiles;
    params.maxPolys = data.maxPolys;
    if (dtStatusFailed(nav->mesh_->init(&params))) return fail("Detour refused the tile layout");

    for (const auto& tile : data.tiles) {
        // addTile and the polygon count below both read a dtMeshHeader from the start of the
        // buffer, so it must be at least that long.
        if (tile.size() < sizeof(dtMeshHeader)) return fail("a tile is truncated");
        // Each tile is copied because DT_TILE_FREE_DATA makes the mesh free the buffer it is
        // given, while data stays with the caller.
        auto* copy = static_cast<unsigned char*>(dtAlloc(static_cast<int>(tile.size()), DT_ALLOC_PERM));
        if (!copy) return fail("out of memory");
        std::memcpy(copy, tile.data(), tile.size());
        // The mesh owns the copy from here, also when adding fails.
        if (dtStatusFailed(nav->mesh_->addTile(copy, static_cast<int>(tile.size()), DT_TILE_FREE_DATA, 0, nullptr))) {
            // Detour frees only tiles it has accepted, so a refused copy is released here.
            dtFree(copy);
            return fail("Detour refused a tile");
        }
        const auto* header = reinterpret_cast<const dtMeshHeader*>(tile.data());
        // Counts polygons as loaded; KeepReachableFrom does not lower it.
        nav->polygonCount_ += header->polyCount;
        ++nav->tileCount_;
    }
    if (dtStatusFailed(nav->query_->init(nav->mesh_.get(), kMaxNodes))) return fail("the query could not start");
    return nav;
}

std::optional<NavMeshHit> NavMesh::SamplePosition(const Vector3& point, float maxDistance) const {
    if (!(maxDistance > 0)) return std::nullopt;
    const float extents[3] = {maxDistance, maxDistance, maxDistance};
    dtPolyRef ref = 0;
    float nearest[3];
    // Detour reports success with a zero reference when the search box holds no polygon, so both
    // must be tested.
    if (dtStatusFailed(query_->findNearestPoly(&point.x, extents, filter_.get(), &ref, nearest)) || !ref)
        return std::nullopt;
    const Vector3 p(nearest[0], nearest[1], nearest[2]);
    const float d = glm::distance(p, point);
    // The search area is a box, whose corners lie farther away than maxDistance. With maxDistance
    // 1, a point offset by (0.9, 0, 0.9) is about 1.27 away and is rejected.
    if (d > maxDistance) return std::nullopt;
    return NavMeshHit{p, d};
}

NavMeshPath NavMesh::CalculatePath(const Vector3& from, const Vector3& to) const {
    NavMeshPath out;
    CalculatePath(from, to, out);
    return out;
}

void NavMesh::CalculatePath(const Vector3& from, const Vector3& to, NavMeshPath& out) const {
    // Set first so that every early return leaves an Invalid path without corners. Clearing keeps
    // the vector's storage for the next call.
    out.status = NavMeshPathStatus::Invalid;
    out.corners.clear();
    const float extents[3] = {kPathSnapHorizontal, kPathSnapVertical, kPathSnapHorizontal};
    dtPolyRef startRef = 0, endRef = 0;
    float start[3], end[3];
    if (dtStatusFailed(query_->findNearestPoly(&from.x, extents, filter_.get(), &startRef, start)) || !startRef)
        return;
    if (dtStatusFailed(query_->findNearestPoly(&to.x, extents, filter_.get(), &endRef, end)) || !endRef) return;

    // The search's lists, kept per thread for their storage.
    thread_local std::vector<dtPolyRef> polys;
    polys.resize(kMaxPathPolys);
    int count = 0;
    const dtStatus status =
        query_->findPath(startRef, endRef, start, end, filter_.get(), polys.data(), &count, kMaxPathPolys);
    if (dtStatusFailed(status) || count == 0) return;
    const dtPolyRef last = polys[static_cast<std::size_t>(count - 1)];
    // The second test catches a path cut by the buffer size, which Detour does not flag as a
    // partial result.
    const bool partial = dtStatusDetail(status, DT_PARTIAL_RESULT) || last != endRef;
    // Moves the end onto the last polygon reached, at its point closest to the target, since the
    // corners must stay within the polygons found.
    if (partial) query_->closestPointOnPoly(last, &to.x, end, nullptr);

    thread_local std::vector<float> corners;
    corners.resize(kMaxCorners * 3);
    int cornerCount = 0;
    // Pulls the polygon sequence tight into the corner points where the route bends.
    if (dtStatusFailed(query_->findStraightPath(start, end, polys.data(), count, corners.data(), nullptr, nullptr,
                                                &cornerCount, kMaxCorners)))
        return;
    for (std::size_t i = 0; i < static_cast<std::size_t>(cornerCount); ++i)
        out.corners.emplace_back(corners[i * 3], corners[i * 3 + 1], corners[i * 3 + 2]);
    out.status = partial ? NavMeshPathStatus::Partial : NavMeshPathStatus::Complete;
}

std::optional<NavMeshHit> NavMesh::Raycast(const Vector3& from, const Vector3& to) const {
    const float extents[3] = {kPathSnapHorizontal, kPathSnapVertical, kPathSnapHorizontal};
    dtPolyRef startRef = 0;
    float start[3];
    if (dtStatusFailed(query_->findNearestPoly(&from.x, extents, filter_.get(), &startRef, start)) || !startRef)
        return NavMeshHit{from, 0};
    std::vector<dtPolyRef> visited(kMaxPathPolys);
    dtRaycastHit hit;
    std::memset(&hit, 0, sizeof(hit));
    hit.path = visited.data();
    hit.maxPath = kMaxPathPolys;
    if (dtStatusFailed(query_->raycast(startRef, start, &to.x, filter_.get(), 0, &hit))) return NavMeshHit{from, 0};
    // Detour leaves t at FLT_MAX when the ray reaches its end without meeting a wall.
    if (hit.t == FLT_MAX) return std::nullopt;
    const Vector3 s(start[0], start[1], start[2]);
    // t is the fraction of the way from the snapped start, not from the caller's point: from x = 0
    // to x = 10 with t = 0.3 stops at x = 3.
    Vector3 p = s + (to - s) * hit.t;
    // The walk is planar; lift the point onto the polygon where it stopped.
    if (hit.pathCount > 0) {
        float h = p.y;
        if (dtStatusSucceed(query_->getPolyHeight(visited[static_cast<std::size_t>(hit.pathCount - 1)], &p.x, &h)))
            p.y = h;
    }
    // The distance is likewise measured from the snapped start.
    return NavMeshHit{p, glm::distance(p, s)};
}

std::optional<Vector3> NavMesh::FindRandomPoint() const {
    dtPolyRef ref = 0;
    float p[3];
    if (dtStatusFailed(query_->findRandomPoint(filter_.get(), RandomUnit, &ref, p)) || !ref) return std::nullopt;
    return Vector3(p[0], p[1], p[2]);
}

// Flood fills from the seeds' polygons along Detour's links, then clears the flags of each
// walkable polygon the fill missed. Nothing in this class sets the flags again, so a later call
// can only take out more.
int NavMesh::KeepReachableFrom(const std::vector<Vector3>& seeds) {
    const float extents[3] = {kPathSnapHorizontal, kPathSnapVertical, kPathSnapHorizontal};
    std::unordered_set<dtPolyRef> reached;
    std::vector<dtPolyRef> open;
    for (const Vector3& seed : seeds) {
        dtPolyRef ref = 0;
        float nearest[3];
        // insert().second is false for a polygon already found, so two seeds over the same polygon
        // start one fill.
        if (dtStatusSucceed(query_->findNearestPoly(&seed.x, extents, filter_.get(), &ref, nearest)) && ref &&
            reached.insert(ref).second)
            open.push_back(ref);
    }
    // With no starting polygon the sweep below would clear the entire mesh.
    if (open.empty()) return 0;
    const dtNavMesh& mesh = *mesh_;
    const auto walkable = [&](dtPolyRef ref) {
        const dtMeshTile* tile = nullptr;
        const dtPoly* poly = nullptr;
        mesh.getTileAndPolyByRefUnsafe(ref, &tile, &poly);
        return Passes(*filter_, *poly);
    };
    while (!open.empty()) {
        const dtPolyRef ref = open.back();
        open.pop_back();
        const dtMeshTile* tile = nullptr;
        const dtPoly* poly = nullptr;
        mesh.getTileAndPolyByRefUnsafe(ref, &tile, &poly);
        // A polygon's links form a chain through its tile's link array, ended by DT_NULL_LINK.
        for (unsigned int i = poly->firstLink; i != DT_NULL_LINK; i = tile->links[i].next) {
            const dtPolyRef next = tile->links[i].ref;
            // Marking a polygon when it is pushed, not when it is popped, puts each one on the
            // stack at most once and guarantees the loop ends.
            if (next && walkable(next) && reached.insert(next).second) open.push_back(next);
        }
    }
    int cutOff = 0;
    for (int t = 0; t < mesh.getMaxTiles(); ++t) {
        const dtMeshTile* tile = mesh.getTile(t);
        // getMaxTiles counts slots, and a slot without a tile has no header.
        if (!tile->header) continue;
        const dtPolyRef base = mesh.getPolyRefBase(tile);
        for (int p = 0; p < tile->header->polyCount; ++p) {
            // The polygon's index fills the low bits of a reference, below the tile's part in
            // base.
            const dtPolyRef ref = base | static_cast<dtPolyRef>(p);
            // Polygons that already fail the filter are passed over, so they are not counted as
            // cut off.
            if (reached.contains(ref) || !Passes(*filter_, tile->polys[p])) continue;
            mesh_->setPolyFlags(ref, 0);
            ++cutOff;
        }
    }
    return cutOff;
}

}  // namespace engine
