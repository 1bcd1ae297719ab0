#pragma once

#include "engine/math/Types.h"
#include "engine/nav/NavMeshData.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;

namespace engine {

struct NavMeshHit {
    Vector3 position{0, 0, 0};
    float distance = 0;  // from the queried point
};

enum class NavMeshPathStatus { Complete, Partial, Invalid };

struct NavMeshPath {
    NavMeshPathStatus status = NavMeshPathStatus::Invalid;
    std::vector<Vector3> corners;  // from the start to the end, both included
    float Length() const;
};

// A built navigation mesh with its query object. Queries run on the main thread.
class NavMesh {
public:
    // How far CalculatePath looks for the mesh around its end points.
    static constexpr float kPathSnapHorizontal = 2.0f;
    static constexpr float kPathSnapVertical = 4.0f;

    // Loads the tiles into Detour; none with the reason when the data is unusable.
    static std::unique_ptr<NavMesh> Create(const NavMeshData& data, std::string* error = nullptr);
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    // The nearest point of the mesh within maxDistance of point.
    std::optional<NavMeshHit> SamplePosition(const Vector3& point, float maxDistance) const;
    // Corners of the shortest path; Partial when to cannot be reached (the path ends at the
    // reachable point nearest to it), Invalid when either end is off the mesh.
    NavMeshPath CalculatePath(const Vector3& from, const Vector3& to) const;
    // The same into a path the caller keeps, so that asking again and again allocates nothing.
    void CalculatePath(const Vector3& from, const Vector3& to, NavMeshPath& out) const;
    // Walks a straight line along the surface from from toward to: where it is blocked by an
    // edge of the mesh, or none when it reaches to. A start off the mesh is blocked at once.
    std::optional<NavMeshHit> Raycast(const Vector3& from, const Vector3& to) const;
    // A random point of the mesh, uniform by area, drawn from engine::Random.
    std::optional<Vector3> FindRandomPoint() const;
    // Takes the polygons that no path joins to a polygon under one of the seeds (a roof, the top
    // of a car or a wall that is flat enough to stand on but nothing leads up to) out of the mesh:
    // they lose their walk flag, so that no query, path or crowd agent lands on them. Without a
    // seed on the mesh nothing is taken out. Returns how many polygons were.
    int KeepReachableFrom(const std::vector<Vector3>& seeds);

    int tileCount() const { return tileCount_; }
    int polygonCount() const { return polygonCount_; }

    // The Detour objects, for the crowd.
    dtNavMesh& detourMesh() const { return *mesh_; }
    dtNavMeshQuery& detourQuery() const { return *query_; }
    const dtQueryFilter& filter() const { return *filter_; }

private:
    NavMesh();

    struct MeshDeleter {
        void operator()(dtNavMesh* m) const;
    };
    struct QueryDeleter {
        void operator()(dtNavMeshQuery* q) const;
    };
    std::unique_ptr<dtNavMesh, MeshDeleter> mesh_;
    std::unique_ptr<dtNavMeshQuery, QueryDeleter> query_;
    std::unique_ptr<dtQueryFilter> filter_;
    int tileCount_ = 0;
    int polygonCount_ = 0;
};

}  // namespace engine
