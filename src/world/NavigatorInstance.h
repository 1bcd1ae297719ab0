#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/math/Types.h"
#include "engine/nav/NavMeshAgent.h"

namespace tf {

// The guide a tank drives after: a navigation agent that walks the mesh just ahead of its tank,
// whose heading the hull copies. It is an object of its own, so it outlives its tank.
class NavigatorInstance final : public engine::Component {
public:
    engine::Handle<engine::Object> Owner;
    // Authored on the template as well, because the tank steers by it before the guide starts.
    engine::Handle<engine::NavMeshAgent> Navigator;

    static constexpr auto fields = engine::authored(engine::field("Navigator", &NavigatorInstance::Navigator));

    void Start() override;

    void SetDestination(const engine::Vector3& target);
};

}  // namespace tf
