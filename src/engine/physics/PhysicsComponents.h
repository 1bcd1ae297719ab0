#pragma once

namespace engine {

// Makes the physics components usable in content files: "Rigidbody", "BoxCollider",
// "SphereCollider", "CapsuleCollider", "MeshCollider", "TerrainCollider" and "Terrain".
// Terrain data are assets of type "TerrainData" (resources/NAME.json).
void RegisterPhysicsComponents();

}  // namespace engine
