#pragma once

#include "engine/core/World.h"
#include "engine/nav/NavMesh.h"

#include <cstdint>
#include <memory>
#include <vector>

class dtCrowd;

namespace engine {

class NavMeshAgent;
class NavMeshSurface;

// The navigation of one world: a navigation mesh per agent type, each built from the enabled
// NavMeshSurfaces of that type (agentTypeID), and per type one Detour crowd that moves the
// enabled NavMeshAgents of that type. Types let agents of very different sizes (a soldier, a
// tank) each have a mesh that keeps them clear of walls; agents steer round those of their
// own type only.
//
// Order in the frame: the crowd steps in EndFrame, after every LateUpdate, by the frame's
// scaled time (so it stands still at time scale 0); agents' objects hold their new positions
// from then on, for the next frame's updates. Add this system before the renderer's so a
// frame draws agents where they stand.
//
// A type's mesh is built (or loaded) the first time it is asked for or an agent of that type
// is there. The mesh of a scene loaded from content is cached beside the scene file (see
// NavMeshCacheLocation); meshes of objects made in code are built without a cache.
class NavigationSystem final : public EngineSystem {
public:
    static constexpr int kMaxAgents = 256;

    explicit NavigationSystem(World& world);
    ~NavigationSystem() override;

    // The world's system, added when it has none yet.
    static NavigationSystem& Of(World& world);

    // The mesh of the enabled surfaces of an agent type, built or loaded first when they
    // changed; none without surfaces of that type or when the build failed.
    NavMesh* navMesh(int agentTypeID = 0);
    // Keeps the mesh of an agent type, now and whenever it is built again, to the polygons that
    // paths join to the seeds (see NavMesh::KeepReachableFrom).
    void KeepReachableFrom(std::vector<Vector3> seeds, int agentTypeID = 0);

    void EndFrame() override;

    // Bookkeeping of the components.
    void AddSurface(NavMeshSurface& surface);
    void RemoveSurface(NavMeshSurface& surface);
    void AddAgent(NavMeshAgent& agent);
    void RemoveAgent(NavMeshAgent& agent);

    // What agents ask of the crowd.
    bool SetDestination(NavMeshAgent& agent, const Vector3& target);
    void ResetPath(NavMeshAgent& agent);
    bool Warp(NavMeshAgent& agent, const Vector3& position);
    bool HasPath(const NavMeshAgent& agent) const;
    bool PathPending(const NavMeshAgent& agent) const;

private:
    struct CrowdDeleter {
        void operator()(dtCrowd* c) const;
    };

    // The surfaces, mesh, crowd and agents of one agent type.
    struct AgentType {
        int id = 0;
        std::vector<NavMeshSurface*> surfaces;
        std::vector<NavMeshAgent*> agents;
        bool surfacesChanged = false;
        std::unique_ptr<NavMesh> mesh;
        std::uint64_t meshKey = 0;
        std::vector<Vector3> reachableFrom;
        std::unique_ptr<dtCrowd, CrowdDeleter> crowd;  // after mesh: freed first
    };

    AgentType& TypeOf(int id);
    AgentType& TypeOf(const NavMeshAgent& agent);
    const AgentType* FindType(int id) const;
    void EnsureMesh(AgentType& type);
    void ReplaceMesh(AgentType& type, std::unique_ptr<NavMesh> mesh, std::uint64_t key);
    bool Join(NavMeshAgent& agent);
    void Leave(NavMeshAgent& agent);
    // Puts a crowd agent at the mesh point nearest position, keeping its destination.
    bool Place(NavMeshAgent& agent, const Vector3& position);
    void Request(NavMeshAgent& agent);
    void PushParams(NavMeshAgent& agent);
    void Pull(NavMeshAgent& agent, float dt);
    float RemainingDistance(const NavMeshAgent& agent) const;

    World& world_;
    std::vector<std::unique_ptr<AgentType>> types_;
};

}  // namespace engine
