/*
 * Keeps one navigation mesh and one Detour crowd per agent type and walks the agents over it.
 * Surfaces and agents register themselves; a surface change only sets a flag, and EnsureMesh acts
 * on it when the mesh is next needed. ReplaceMesh swaps mesh and crowd together, which puts the
 * type's agents out of the crowd until Join takes them back. EndFrame runs the cycle for a type:
 * mesh, joining and re-placing, parameters, crowd step, then Pull to copy the results to the
 * objects. A crowdIndex_ of -1 marks an agent that is outside the crowd.
 */
#include "engine/nav/NavigationSystem.h"

#include "engine/core/Content.h"
#include "engine/core/Log.h"
#include "engine/io/DataFolder.h"
#include "engine/math/Rotation.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshCache.h"
#include "engine/nav/NavMeshSurface.h"

#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <limits>
#include <optional>
#include <utility>

namespace engine {

namespace {

// The crowd's neighbour grid and its own re-placement searches are sized for this radius;
// larger agents still work, only their neighbour queries cost more.
constexpr float kMaxAgentRadius = 2.0f;
// A new destination closer than this to the one being walked to does not re-plan the path,
// so that following a moving target every frame keeps a settled path.
constexpr float kRetargetDistance = 0.1f;
// An agent that stopped within its stopping distance moves on once pushed this much farther.
constexpr float kResumeMargin = 0.25f;
// A moved object is noticed when it is this far from where the agent last put it.
constexpr float kMovedDistance = 1e-3f;
// Bounds the stack buffer in RemainingDistance.
constexpr int kMaxCorners = 256;
// Reported as the remaining distance while a path is still being planned, so that it cannot be
// mistaken for having arrived.
constexpr float kInfinity = std::numeric_limits<float>::infinity();

// A point on the mesh with the polygon it lies on; ref 0 is Detour's null polygon.
struct Location {
    dtPolyRef ref = 0;
    Vector3 point{0, 0, 0};
};

// The extents are half sizes of the search box around point. Detour reports success even when the
// box holds no polygon, so the ref has to be tested as well as the status.
std::optional<Location> Nearest(const NavMesh& mesh, const Vector3& point, float horizontal, float vertical) {
    const float extents[3] = {horizontal, vertical, horizontal};
    Location l;
    if (dtStatusFailed(mesh.detourQuery().findNearestPoly(&point.x, extents, &mesh.filter(), &l.ref, &l.point.x)) ||
        !l.ref)
        return std::nullopt;
    return l;
}

// The mesh point nearest a destination, searching wider until something is found.
std::optional<Location> NearestWidening(const NavMesh& mesh, const Vector3& point) {
    // A target 5 above flat ground is missed by the first try, which reaches 4 up and down, and
    // found by the second, which reaches 8. Starting small keeps the usual search cheap.
    for (float reach : {2.0f, 8.0f, 32.0f, 128.0f, 512.0f})
        if (auto l = Nearest(mesh, point, reach, std::max(reach, 4.0f))) return l;
    return std::nullopt;
}

// Where an agent may be put: near its object, within about its size.
std::optional<Location> Placement(const NavMesh& mesh, const NavMeshAgent& agent, const Vector3& point) {
    // A radius of 0.5 searches 2 sideways and a radius of 1.5 searches 6. Unlike a destination, a
    // placement is never widened further, so an agent is not thrown across the map.
    return Nearest(mesh, point, std::max(2.0f, agent.radius * 4), std::max(2.0f, agent.height));
}

// Braking sets the top speed to 0 but leaves the agent in the crowd with its target, so it slows
// down within its acceleration and can go on later without a new request.
dtCrowdAgentParams ParamsOf(const NavMeshAgent& agent, bool braking) {
    dtCrowdAgentParams p;
    // Clears the members that are not assigned below.
    std::memset(&p, 0, sizeof(p));
    p.radius = std::max(agent.radius, 0.01f);
    p.height = std::max(agent.height, 0.01f);
    p.maxAcceleration = std::max(agent.acceleration, 0.0f);
    p.maxSpeed = braking ? 0.0f : std::max(agent.speed, 0.0f);
    // Both ranges follow the clamped radius: 0.5 gives a neighbour range of 6 and a path
    // optimization range of 15.
    p.collisionQueryRange = p.radius * 12;
    p.pathOptimizationRange = p.radius * 30;
    p.separationWeight = 2;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                    DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
    // Slot 0 is the one whose avoidance settings ReplaceMesh fills in.
    p.obstacleAvoidanceType = 0;
    p.queryFilterType = 0;
    return p;
}

// Gives a cache place only for a surface of the active scene whose scene file can be located;
// otherwise the mesh is built without a cache.
std::optional<NavMeshCacheLocation> CacheLocationFor(const World& world, const NavMeshSurface& surface) {
    const ContentLibrary* content = ContentLibrary::Current();
    const SceneInfo& scene = world.activeScene();
    if (!content || !scene.IsValid() || surface.gameObject().scene() != scene.handle) return std::nullopt;
    // The shipped cache sits in the folder the scene itself came from, authored or generated.
    const auto file = content->Locate(std::filesystem::path("scenes") / (scene.name + ".json"));
    if (!file) return std::nullopt;
    // Two steps up from root/scenes/name.json lead to root. The agent type is passed along because
    // several types can share one scene.
    return NavMeshCacheLocation::ForScene(file->parent_path().parent_path(), io::DataFolder::Get(), scene.name,
                                          surface.agentTypeID);
}

}  // namespace

// The crowd comes from dtAllocCrowd, so it has to go back through dtFreeCrowd rather than delete.
void NavigationSystem::CrowdDeleter::operator()(dtCrowd* c) const { dtFreeCrowd(c); }

NavigationSystem::NavigationSystem(World& world) : world_(world) {}
NavigationSystem::~NavigationSystem() = default;

NavigationSystem& NavigationSystem::Of(World& world) {
    if (auto* nav = world.GetSystem<NavigationSystem>()) return *nav;
    return world.AddSystem(std::make_unique<NavigationSystem>(world));
}

// Finds the entry or adds an empty one. Entries are held by pointer, so references to them stay
// valid when types_ grows.
NavigationSystem::AgentType& NavigationSystem::TypeOf(int id) {
    for (auto& t : types_)
        if (t->id == id) return *t;
    auto& t = *types_.emplace_back(std::make_unique<AgentType>());
    t.id = id;
    return t;
}

// Goes by the type the agent joined under, so editing agentTypeID on an enabled agent does not
// send it to a crowd it is not in.
NavigationSystem::AgentType& NavigationSystem::TypeOf(const NavMeshAgent& agent) { return TypeOf(agent.typeId_); }

// The lookup for const callers: it adds nothing and gives null for an unknown type.
const NavigationSystem::AgentType* NavigationSystem::FindType(int id) const {
    for (const auto& t : types_)
        if (t->id == id) return t.get();
    return nullptr;
}

// May build or load the mesh during the call, which also replaces the crowd. The pointer is null
// without a mesh and goes stale when the mesh is next replaced.
NavMesh* NavigationSystem::navMesh(int agentTypeID) {
    AgentType& type = TypeOf(agentTypeID);
    EnsureMesh(type);
    return type.mesh.get();
}

void NavigationSystem::KeepReachableFrom(std::vector<Vector3> seeds, int agentTypeID) {
    AgentType& type = TypeOf(agentTypeID);
    type.reachableFrom = std::move(seeds);
    // A mesh built later is kept so as it is built.
    if (type.mesh) type.mesh->KeepReachableFrom(type.reachableFrom);
}

// Only marks the type as changed, so surfaces enabled one after another lead to a single build.
void NavigationSystem::AddSurface(NavMeshSurface& surface) {
    AgentType& type = TypeOf(surface.agentTypeID);
    type.surfaces.push_back(&surface);
    type.surfacesChanged = true;
}

// Looks through the types instead of trusting agentTypeID, which may have been edited since the
// surface was added.
void NavigationSystem::RemoveSurface(NavMeshSurface& surface) {
    for (auto& type : types_)
        if (std::erase(type->surfaces, &surface) > 0) type->surfacesChanged = true;
}

void NavigationSystem::AddAgent(NavMeshAgent& agent) {
    // The agent keeps the type it joined under until it leaves.
    agent.typeId_ = agent.agentTypeID;
    AgentType& type = TypeOf(agent);
    type.agents.push_back(&agent);
    agent.position_ = agent.transform().position();
    agent.written_ = agent.position_;
    // Placed at once when the mesh is ready; during a scene load it waits for the mesh.
    if (type.mesh && !type.surfacesChanged) Join(agent);
}

// Leave comes first, while crowdIndex_ still names the agent's slot. The destination is dropped
// too, so enabling the agent again does not resume an old walk.
void NavigationSystem::RemoveAgent(NavMeshAgent& agent) {
    Leave(agent);
    agent.hasDestination_ = false;
    agent.arrived_ = false;
    agent.remaining_ = 0;
    agent.velocity_ = Vector3(0);
    std::erase(TypeOf(agent).agents, &agent);
}

void NavigationSystem::EnsureMesh(AgentType& type) {
    if (!type.surfacesChanged) return;
    // Cleared before the work, so a build that yields no mesh is not repeated until the surfaces
    // change again.
    type.surfacesChanged = false;
    if (type.surfaces.empty()) {
        ReplaceMesh(type, nullptr, 0);
        return;
    }
    NavGeometry geometry;
    for (const NavMeshSurface* s : type.surfaces) s->AppendGeometry(geometry);
    // Surfaces stand in the order they were added; the front one supplies the settings and the
    // cache location for all of them.
    const NavMeshSurface& first = *type.surfaces.front();
    if (geometry.empty()) {
        Log::Warningf("NavMeshSurface on '{}': the surfaces hold no geometry; there is no navigation mesh",
                      first.gameObject().name());
        ReplaceMesh(type, nullptr, 0);
        return;
    }
    const std::uint64_t key = NavMeshCache::Key(geometry, first.settings);
    // The same geometry and settings, for instance after a lone surface went off and on again,
    // keep the mesh and the crowd, so agents keep their slots and paths.
    if (type.mesh && key == type.meshKey) return;
    const auto location = CacheLocationFor(world_, first);
    auto loaded = NavMeshCache::LoadOrBuild(location ? &*location : nullptr, geometry, first.settings);
    ReplaceMesh(type, std::move(loaded.mesh), loaded.key);
}

void NavigationSystem::ReplaceMesh(AgentType& type, std::unique_ptr<NavMesh> mesh, std::uint64_t key) {
    // The indices point into the crowd about to be freed; Join gives out new ones.
    for (NavMeshAgent* a : type.agents) a->crowdIndex_ = -1;
    // The crowd was started on the old mesh, so it has to go before that mesh does.
    type.crowd.reset();
    type.mesh = std::move(mesh);
    type.meshKey = type.mesh ? key : 0;
    if (!type.mesh) return;
    if (!type.reachableFrom.empty()) type.mesh->KeepReachableFrom(type.reachableFrom);
    type.crowd.reset(dtAllocCrowd());
    if (!type.crowd || !type.crowd->init(kMaxAgents, kMaxAgentRadius, &type.mesh->detourMesh())) {
        Log::Error("Navigation: the crowd could not start; agents will not move");
        // A crowd that failed to start is dropped, so a null test on type.crowd is enough
        // elsewhere.
        type.crowd.reset();
        return;
    }
    // Changes a copy of slot 0, since the getter hands out a const pointer, and stores it back for
    // the new crowd.
    dtObstacleAvoidanceParams avoidance = *type.crowd->getObstacleAvoidanceParams(0);
    avoidance.velBias = 0.5f;
    avoidance.adaptiveDivs = 7;
    avoidance.adaptiveRings = 2;
    avoidance.adaptiveDepth = 3;
    type.crowd->setObstacleAvoidanceParams(0, &avoidance);
}

// Puts the agent into its type's crowd, building the mesh if that is due, and returns true at once
// if it is already in. On failure the agent stays out and EndFrame tries again every frame, which
// is why warnedOffMesh_ limits the log to one message until a placement succeeds.
bool NavigationSystem::Join(NavMeshAgent& agent) {
    if (agent.crowdIndex_ >= 0) return true;
    AgentType& type = TypeOf(agent);
    EnsureMesh(type);
    if (!type.crowd) return false;
    const auto at = Placement(*type.mesh, agent, agent.transform().position());
    if (!at) {
        if (!agent.warnedOffMesh_)
            Log::Warningf("NavMeshAgent on '{}' is not close enough to the navigation mesh", agent.gameObject().name());
        agent.warnedOffMesh_ = true;
        return false;
    }
    const dtCrowdAgentParams params = ParamsOf(agent, agent.isStopped);
    const int index = type.crowd->addAgent(&at->point.x, &params);
    if (index < 0) {
        if (!agent.warnedOffMesh_)
            Log::Errorf("NavMeshAgent on '{}' cannot move: the crowd already holds {} agents",
                        agent.gameObject().name(), kMaxAgents);
        agent.warnedOffMesh_ = true;
        return false;
    }
    agent.warnedOffMesh_ = false;
    agent.crowdIndex_ = index;
    agent.position_ = at->point;
    agent.velocity_ = Vector3(0);
    if (agent.updatePosition) agent.transform().SetPosition(at->point);
    // Read back from the transform rather than copied from the mesh point, so EndFrame compares
    // like with like and rounding in the transform does not pass for a move.
    agent.written_ = agent.transform().position();
    // A destination outlives the loss of the crowd, so after a mesh change the agent plans its way
    // again on the new mesh.
    if (agent.hasDestination_) Request(agent);
    return true;
}

// Touches only the crowd slot; the destination stays for a later Join.
void NavigationSystem::Leave(NavMeshAgent& agent) {
    if (agent.crowdIndex_ < 0) return;
    AgentType& type = TypeOf(agent);
    if (type.crowd) type.crowd->removeAgent(agent.crowdIndex_);
    agent.crowdIndex_ = -1;
}

// Needs an agent that is in the crowd. The position is checked first, so a refused move leaves the
// slot and path as they were.
bool NavigationSystem::Place(NavMeshAgent& agent, const Vector3& position) {
    AgentType& type = TypeOf(agent);
    const auto at = Placement(*type.mesh, agent, position);
    if (!at) {
        // The agent stays where it stands; a moved object is put back there by the next step.
        if (!agent.warnedOffMesh_)
            Log::Warningf("NavMeshAgent on '{}' cannot move to ({}, {}, {}): not close enough to the navigation mesh",
                          agent.gameObject().name(), position.x, position.y, position.z);
        agent.warnedOffMesh_ = true;
        return false;
    }
    agent.warnedOffMesh_ = false;
    // Removing before adding frees a slot, so this works even when all kMaxAgents are taken. The
    // index may differ afterwards, and the new slot has no target until Request sets it again.
    type.crowd->removeAgent(agent.crowdIndex_);
    const dtCrowdAgentParams params = ParamsOf(agent, agent.isStopped);
    agent.crowdIndex_ = type.crowd->addAgent(&at->point.x, &params);
    if (agent.crowdIndex_ < 0) return false;
    agent.position_ = at->point;
    agent.velocity_ = Vector3(0);
    if (agent.updatePosition) agent.transform().SetPosition(at->point);
    agent.written_ = agent.transform().position();
    if (agent.hasDestination_) Request(agent);
    return true;
}

// Hands the stored destination to a fresh crowd slot. If no mesh point is found or the crowd
// refuses, the destination is given up instead of being retried.
void NavigationSystem::Request(NavMeshAgent& agent) {
    AgentType& type = TypeOf(agent);
    const auto target = NearestWidening(*type.mesh, agent.destination_);
    if (!target || !type.crowd->requestMoveTarget(agent.crowdIndex_, target->ref, &target->point.x)) {
        agent.hasDestination_ = false;
        agent.remaining_ = 0;
        return;
    }
    agent.destination_ = target->point;
    agent.requested_ = target->point;
    agent.arrived_ = false;
    agent.remaining_ = kInfinity;
}

// Joins the crowd if needed, snaps the target to the mesh and plans a path unless the current one
// is close enough.
bool NavigationSystem::SetDestination(NavMeshAgent& agent, const Vector3& target) {
    if (!Join(agent)) return false;
    AgentType& type = TypeOf(agent);
    const auto to = NearestWidening(*type.mesh, target);
    if (!to) return false;
    const unsigned char state = type.crowd->getAgent(agent.crowdIndex_)->targetState;
    // Measured from the last requested point, not the last destination, so small steps add up: a
    // target moving 0.04 a frame keeps the path at 0.04 and 0.08 and plans anew at 0.12.
    const bool settled = agent.hasDestination_ && state != DT_CROWDAGENT_TARGET_NONE &&
                         state != DT_CROWDAGENT_TARGET_FAILED &&
                         glm::distance(to->point, agent.requested_) < kRetargetDistance;
    agent.destination_ = to->point;
    agent.hasDestination_ = true;
    if (settled) return true;
    if (!type.crowd->requestMoveTarget(agent.crowdIndex_, to->ref, &to->point.x)) return false;
    agent.requested_ = to->point;
    agent.arrived_ = false;
    agent.remaining_ = kInfinity;
    return true;
}

void NavigationSystem::ResetPath(NavMeshAgent& agent) {
    agent.hasDestination_ = false;
    agent.arrived_ = false;
    agent.remaining_ = 0;
    // The fields above are cleared even for an agent outside the crowd, so a later Join does not
    // take up the old destination.
    if (agent.crowdIndex_ < 0) return;
    if (AgentType& type = TypeOf(agent); type.crowd) type.crowd->resetMoveTarget(agent.crowdIndex_);
}

bool NavigationSystem::Warp(NavMeshAgent& agent, const Vector3& position) {
    if (!Join(agent)) return false;
    // Tested before ResetPath, so a warp to a spot off the mesh fails without losing the current
    // path.
    if (!Placement(*TypeOf(agent).mesh, agent, position)) return false;
    // Has to come before Place, which would otherwise request the old destination again from the
    // new spot.
    ResetPath(agent);
    return Place(agent, position);
}

bool NavigationSystem::HasPath(const NavMeshAgent& agent) const {
    const AgentType* type = FindType(agent.typeId_);
    if (!agent.hasDestination_ || agent.crowdIndex_ < 0 || !type || !type->crowd) return false;
    return type->crowd->getAgent(agent.crowdIndex_)->targetState == DT_CROWDAGENT_TARGET_VALID;
}

bool NavigationSystem::PathPending(const NavMeshAgent& agent) const {
    const AgentType* type = FindType(agent.typeId_);
    if (!agent.hasDestination_ || agent.crowdIndex_ < 0 || !type || !type->crowd) return false;
    const unsigned char state = type->crowd->getAgent(agent.crowdIndex_)->targetState;
    // These three states cover a request from being issued to its path arriving; HasPath is true
    // only after them.
    return state == DT_CROWDAGENT_TARGET_REQUESTING || state == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           state == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

void NavigationSystem::PushParams(NavMeshAgent& agent) {
    // arrived_ was set by an earlier Pull, so an agent within its stopping distance brakes from
    // the following step on.
    const dtCrowdAgentParams params = ParamsOf(agent, agent.isStopped || agent.arrived_);
    TypeOf(agent).crowd->updateAgentParameters(agent.crowdIndex_, &params);
}

// Measures along the path's corners rather than straight to the goal. Needs an agent in the crowd,
// and falls back to the straight distance when there is no corridor or no corner is found.
float NavigationSystem::RemainingDistance(const NavMeshAgent& agent) const {
    const AgentType& type = *FindType(agent.typeId_);
    const dtCrowdAgent* ag = type.crowd->getAgent(agent.crowdIndex_);
    const dtPathCorridor& corridor = ag->corridor;
    if (corridor.getPathCount() == 0) return glm::distance(agent.position_, agent.destination_);
    float corners[kMaxCorners * 3];
    int count = 0;
    if (dtStatusFailed(type.mesh->detourQuery().findStraightPath(ag->npos, corridor.getTarget(), corridor.getPath(),
                                                                 corridor.getPathCount(), corners, nullptr, nullptr,
                                                                 &count, kMaxCorners)) ||
        count == 0)
        return glm::distance(agent.position_, agent.destination_);
    const auto corner = [&](int i) { return Vector3(corners[i * 3], corners[i * 3 + 1], corners[i * 3 + 2]); };
    // From (0,0,0) by way of (3,0,4) to (3,0,10) this adds 0 + 5 + 6 = 11, as the first corner is
    // the start itself. If the corridor ends there and the destination is (3,0,12), the step below
    // makes it 13.
    float total = glm::distance(agent.position_, corner(0));
    for (int i = 1; i < count; ++i) total += glm::distance(corner(i - 1), corner(i));
    // A partial corridor ends short of the destination; count the rest as the crow flies.
    if (corridor.getLastPoly() != ag->targetRef) total += glm::distance(corner(count - 1), agent.destination_);
    return total;
}

// Copies the crowd's result to the agent and its object. Position comes first, because
// RemainingDistance measures from it.
void NavigationSystem::Pull(NavMeshAgent& agent, float dt) {
    const dtCrowdAgent* ag = TypeOf(agent).crowd->getAgent(agent.crowdIndex_);
    agent.position_ = Vector3(ag->npos[0], ag->npos[1], ag->npos[2]);
    agent.velocity_ = Vector3(ag->vel[0], ag->vel[1], ag->vel[2]);
    if (!agent.hasDestination_) {
        agent.remaining_ = 0;
    } else if (PathPending(agent)) {
        agent.remaining_ = kInfinity;
    } else if (ag->targetState == DT_CROWDAGENT_TARGET_VALID) {
        agent.remaining_ = RemainingDistance(agent);
        // The two limits differ so that jostling does not make an agent stop and start: with a
        // stopping distance of 2 it arrives at 2 and moves on only beyond 2.25.
        if (!agent.arrived_ && agent.remaining_ <= agent.stoppingDistance)
            agent.arrived_ = true;
        else if (agent.arrived_ && agent.remaining_ > agent.stoppingDistance + kResumeMargin)
            agent.arrived_ = false;
    }
    Transform& t = agent.transform();
    if (agent.updatePosition) {
        t.SetPosition(agent.position_);
        // Remembers the agent's own write, so that EndFrame reacts only to moves made by others.
        agent.written_ = t.position();
    }
    const Vector3 flat(agent.velocity_.x, 0, agent.velocity_.z);
    // Height is left out so agents stay upright on slopes, and a nearly still agent keeps its
    // heading because so small a velocity gives no steady direction.
    if (agent.updateRotation && glm::length(flat) > 0.05f)
        t.SetRotation(RotateTowards(t.rotation(), LookRotation(flat), agent.angularSpeed * dt));
}

void NavigationSystem::EndFrame() {
    const float dt = world_.clock().deltaTime;
    for (auto& owned : types_) {
        AgentType& type = *owned;
        // A type nobody walks on builds its mesh only when asked for it.
        if (type.agents.empty() && !type.mesh) continue;
        // Comes before the agent loop, since a replaced mesh resets the crowd indices and the loop
        // then joins those agents anew.
        EnsureMesh(type);
        if (!type.crowd) continue;
        for (NavMeshAgent* a : type.agents) {
            if (a->crowdIndex_ < 0) {
                Join(*a);
            } else if (a->updatePosition && glm::distance(a->transform().position(), a->written_) > kMovedDistance) {
                // Other code moved the object, so the agent follows it, keeping its destination.
                Place(*a, a->transform().position());
            }
            // Pushed every frame, so edits to speed, radius or isStopped take effect without a
            // setter.
            if (a->crowdIndex_ >= 0) PushParams(*a);
        }
        // At time scale 0 agents are still joined and re-placed, but the crowd does not step.
        if (dt <= 0) continue;
        type.crowd->update(dt, nullptr);
        for (NavMeshAgent* a : type.agents)
            if (a->crowdIndex_ >= 0) Pull(*a, dt);
    }
}

}  // namespace engine
