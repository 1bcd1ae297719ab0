/*
 * Ties the type names used in content files to the physics component classes, and names the layer
 * that default query masks leave out.
 */
#include "engine/physics/PhysicsComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/ObjectNames.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/Terrain.h"
#include "engine/physics/TerrainCollider.h"

namespace engine {

void RegisterPhysicsComponents() {
    // Same index as the bit cleared in kDefaultRaycastLayers, so default-mask queries skip objects
    // on this layer.
    ObjectNames::Global().DefineLayer(kIgnoreRaycastLayer, "IgnoreRaycast");
    auto& registry = ComponentRegistry::Global();
    // PhysicsWorld::Place reads these names back through NameOf for its log warning.
    registry.Register<Rigidbody>("Rigidbody");
    registry.Register<CharacterJoint>("CharacterJoint");
    registry.Register<BoxCollider>("BoxCollider");
    registry.Register<SphereCollider>("SphereCollider");
    registry.Register<CapsuleCollider>("CapsuleCollider");
    registry.Register<MeshCollider>("MeshCollider");
    registry.Register<TerrainCollider>("TerrainCollider");
    registry.Register<Terrain>("Terrain");
}

}  // namespace engine
