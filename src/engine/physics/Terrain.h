#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/physics/TerrainData.h"

#include <memory>

namespace engine {

// A terrain placed in the scene: its data's box starts at the object's position (the corner
// with the smallest x and z) and is axis aligned; the object's rotation and scale do not apply.
// Collision comes from a TerrainCollider on the same object; the renderer draws it from the data.
class Terrain final : public Component {
public:
    std::shared_ptr<TerrainData> terrainData;  // authored by asset name

    Vector3 GetPosition() const;
    // The surface height below or above worldPos, relative to the terrain's own height (its
    // position's y); points off the terrain take the nearest edge. 0 without data.
    float SampleHeight(const Vector3& worldPos) const;

    // The first enabled terrain of the current world, or none.
    static Terrain* activeTerrain();

    void OnEnable() override;
    void OnDisable() override;

    static constexpr auto fields = authored(field("terrainData", &Terrain::terrainData));
};

}  // namespace engine
