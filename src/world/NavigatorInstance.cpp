/*
 * Caches the object's navigation agent at start and passes destinations to it, ignoring them while
 * there is none.
 */
#include "world/NavigatorInstance.h"

#include "engine/nav/NavMeshAgent.h"

namespace tf {

void NavigatorInstance::Start() { Navigator = GetComponent<engine::NavMeshAgent>(); }

void NavigatorInstance::SetDestination(const engine::Vector3& target) {
    if (engine::NavMeshAgent* agent = Navigator.Get()) agent->SetDestination(target);
}

}  // namespace tf
