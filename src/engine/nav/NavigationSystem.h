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

// The navigation of one world: its navigation mesh, built from the enabled NavMeshSurfaces,
// and one Detour crowd that moves every enabled NavMeshAgent.
//
// Order in the frame: the crowd steps in EndFrame, after every LateUpdate, by the frame's
// scaled time (so it stands still at time scale 0); agents' objects hold their new positions
// from then on, for the next frame's updates. Add this system before the renderer's so a
// frame draws agents where they stand.
//
// The mesh of a scene loaded from content is cached beside the scene file (see
// NavMeshCacheLocation); meshes of objects made in code are built without a cache.
class NavigationSystem final : public EngineSystem {
public:
    static constexpr int kMaxAgents = 256;

    explicit NavigationSystem(World& world);
    ~NavigationSystem() override;

    // The world's system, added when it has none yet.
    static NavigationSystem& Of(World& world);

    // The mesh of the enabled surfaces, built or loaded first when they changed; none without
    // surfaces or when the build failed.
    NavMesh* navMesh();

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

    void EnsureMesh();
    void ReplaceMesh(std::unique_ptr<NavMesh> mesh, std::uint64_t key);
    bool Join(NavMeshAgent& agent);
    void Leave(NavMeshAgent& agent);
    // Puts a crowd agent at the mesh point nearest position, keeping its destination.
    bool Place(NavMeshAgent& agent, const Vector3& position);
    void Request(NavMeshAgent& agent);
    void PushParams(NavMeshAgent& agent);
    void Pull(NavMeshAgent& agent, float dt);
    float RemainingDistance(const NavMeshAgent& agent) const;

    World& world_;
    std::vector<NavMeshSurface*> surfaces_;
    std::vector<NavMeshAgent*> agents_;
    bool surfacesChanged_ = false;
    std::unique_ptr<NavMesh> mesh_;
    std::uint64_t meshKey_ = 0;
    std::unique_ptr<dtCrowd, CrowdDeleter> crowd_;  // after mesh_: freed first
};

}  // namespace engine
