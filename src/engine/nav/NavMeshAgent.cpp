/*
 * Forwards an agent's requests to the NavigationSystem of its world. Enabling adds the agent to
 * that system and disabling removes it, while SetDestination and Warp refuse an agent that is not
 * active and enabled. The plain getters return state held in the agent, which the system can
 * update as a friend class.
 */
#include "engine/nav/NavMeshAgent.h"

#include "engine/core/World.h"
#include "engine/nav/NavigationSystem.h"

namespace engine {

bool NavMeshAgent::SetDestination(const Vector3& target) {
    if (!isActiveAndEnabled()) return false;
    return NavigationSystem::Of(world()).SetDestination(*this, target);
}

Vector3 NavMeshAgent::destination() const { return hasDestination_ ? destination_ : position_; }

void NavMeshAgent::ResetPath() {
    // With no navigation system in the world there is no path to reset.
    if (auto* nav = world().GetSystem<NavigationSystem>()) nav->ResetPath(*this);
}

bool NavMeshAgent::Warp(const Vector3& position) {
    if (!isActiveAndEnabled()) return false;
    return NavigationSystem::Of(world()).Warp(*this, position);
}

float NavMeshAgent::remainingDistance() const { return remaining_; }

bool NavMeshAgent::hasPath() const {
    const auto* nav = world().GetSystem<NavigationSystem>();
    // A missing system reads as having no path.
    return nav && nav->HasPath(*this);
}

bool NavMeshAgent::pathPending() const {
    const auto* nav = world().GetSystem<NavigationSystem>();
    return nav && nav->PathPending(*this);
}

void NavMeshAgent::OnEnable() { NavigationSystem::Of(world()).AddAgent(*this); }

void NavMeshAgent::OnDisable() {
    if (auto* nav = world().GetSystem<NavigationSystem>()) nav->RemoveAgent(*this);
}

}  // namespace engine
