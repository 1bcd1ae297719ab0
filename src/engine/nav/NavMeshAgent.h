#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/math/Types.h"

namespace engine {

class NavigationSystem;

// Moves its object over the world's navigation mesh as one agent of the world's crowd, which
// steers agents round one another. The crowd steps once per frame after LateUpdate (see
// NavigationSystem); the agent then writes its object's position (standing on the mesh) and
// turns it toward where it moves.
//
// A disabled agent (or one on an inactive object) leaves the crowd, forgets its path and no
// longer moves its object; enabled again, it joins at its object's position. Moving the
// object from outside (setting its position) moves the agent there and keeps its destination.
class NavMeshAgent final : public Component {
public:
    float speed = 3.5f;          // units per second
    float angularSpeed = 120;    // degrees per second
    float acceleration = 8;      // units per second squared
    float stoppingDistance = 0;  // stops this close to the destination
    float radius = 0.5f;
    float height = 2;
    bool updatePosition = true;  // write the object's position
    bool updateRotation = true;  // turn the object toward the movement
    bool isStopped = false;      // brakes and stays, keeping the path
    int agentTypeID = 0;         // the mesh it walks on (see NavigationSystem); set before it is enabled

    // Sends the agent toward target; a target off the mesh is moved to the nearest point of
    // the mesh. False when the agent is not on a mesh or nothing of the mesh is near target.
    bool SetDestination(const Vector3& target);
    // Where the agent is going (on the mesh), or its position when it has no path.
    Vector3 destination() const;
    void ResetPath();
    // Moves the agent to the mesh point nearest position at once, without a path.
    bool Warp(const Vector3& position);

    // Along the path to the destination: 0 without a path, infinite while it is computed.
    float remainingDistance() const;
    Vector3 velocity() const { return velocity_; }
    bool hasPath() const;
    bool pathPending() const;
    bool isOnNavMesh() const { return crowdIndex_ >= 0; }
    // The simulated position (what is written to the object when updatePosition is set).
    Vector3 nextPosition() const { return position_; }

    void OnEnable() override;
    void OnDisable() override;

    static constexpr auto fields = authored(
        field("speed", &NavMeshAgent::speed), field("angularSpeed", &NavMeshAgent::angularSpeed),
        field("acceleration", &NavMeshAgent::acceleration), field("stoppingDistance", &NavMeshAgent::stoppingDistance),
        field("radius", &NavMeshAgent::radius), field("height", &NavMeshAgent::height),
        field("updatePosition", &NavMeshAgent::updatePosition), field("updateRotation", &NavMeshAgent::updateRotation),
        field("agentTypeID", &NavMeshAgent::agentTypeID));

private:
    friend class NavigationSystem;

    int crowdIndex_ = -1;
    int typeId_ = 0;  // the agent type it joined the navigation under
    bool hasDestination_ = false;
    bool arrived_ = false;  // within stoppingDistance: braking until the path moves on
    bool warnedOffMesh_ = false;
    Vector3 destination_{0, 0, 0};
    Vector3 requested_{0, 0, 0};  // the target the crowd plans to
    Vector3 position_{0, 0, 0};
    Vector3 velocity_{0, 0, 0};
    Vector3 written_{0, 0, 0};  // the position last written to the object
    float remaining_ = 0;
};

}  // namespace engine
