/*
 * Enters the joint into its world's physics when enabled and detaches it when disabled or
 * destroyed; record_ is null while it is not attached.
 */
#include "engine/physics/CharacterJoint.h"

#include "engine/physics/PhysicsRecords.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

CharacterJoint::CharacterJoint() = default;

CharacterJoint::~CharacterJoint() {
    if (record_) record_->world->Detach(*this);
}

bool CharacterJoint::holding() const {
    if (!record_) return false;
    // Flush runs before the constraint is read, because a record alone does not mean there is one.
    record_->world->Flush();
    return record_->constraint != nullptr;
}

void CharacterJoint::OnEnable() { PhysicsWorld::Of(world()).Attach(*this); }

void CharacterJoint::OnDisable() {
    if (record_) record_->world->Detach(*this);
}

}  // namespace engine
