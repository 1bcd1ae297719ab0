#pragma once

#include "engine/physics/Collider.h"
#include "engine/physics/TerrainData.h"

#include <memory>

namespace engine {

// The heightfield of a terrain, facing up: rays from below the surface pass through it. Its data
// is its own terrainData when set, else that of the Terrain on the same object, read when the
// collider joins physics or SetTerrainData is called. Placed like the Terrain: the data's box
// starts at the object's position, axis aligned.
class TerrainCollider final : public Collider {
public:
    const std::shared_ptr<TerrainData>& terrainData() const { return terrainData_; }
    void SetTerrainData(std::shared_ptr<TerrainData> data);

    bool isConvex() const override { return false; }
    ShapePlacement Placement() const override;
    BuiltShape BuildShape(const Vector3& scale) const override;
    // The nearest point of the terrain's bounds.
    Vector3 ClosestPointInShape(const Vector3& p, const Vector3& scale) const override;

private:
    const TerrainData* Data() const;
    std::shared_ptr<TerrainData> DataShared() const;

    std::shared_ptr<TerrainData> terrainData_;

public:
    static constexpr auto fields = authored(isTriggerField(), field("terrainData", &TerrainCollider::terrainData_));
};

}  // namespace engine
