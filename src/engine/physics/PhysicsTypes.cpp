/*
 * Looks up the rigid body, object and transform behind a hit or collision through its stored
 * pointers, which must not be null.
 */
#include "engine/physics/PhysicsTypes.h"

#include "engine/core/Object.h"
#include "engine/physics/Collider.h"

namespace engine {

Rigidbody* RaycastHit::rigidbody() const { return collider->attachedRigidbody(); }
Object& RaycastHit::gameObject() const { return collider->gameObject(); }
Transform& RaycastHit::transform() const { return collider->transform(); }

Transform& Collision::transform() const { return gameObject->transform(); }

}  // namespace engine
