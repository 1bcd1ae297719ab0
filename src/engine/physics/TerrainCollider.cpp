/*
 * Turns terrain data into a Bullet heightfield and places it over the same box as the Terrain.
 * Placement, shape building and nearest-point queries all get their data through one lookup, so
 * they agree on which data is in use. Without data the collider gets an empty shape and an error
 * is logged.
 */
#include "engine/physics/TerrainCollider.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/physics/Terrain.h"

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

namespace engine {

void TerrainCollider::SetTerrainData(std::shared_ptr<TerrainData> data) {
    terrainData_ = std::move(data);
    ShapeChanged();
}

std::shared_ptr<TerrainData> TerrainCollider::DataShared() const {
    if (terrainData_) return terrainData_;
    const Terrain* terrain = GetComponent<Terrain>();
    return terrain ? terrain->terrainData : nullptr;
}

// The temporary shared pointer is gone on return, so the result stays valid only while the
// collider or the Terrain still holds the data.
const TerrainData* TerrainCollider::Data() const { return DataShared().get(); }

ShapePlacement TerrainCollider::Placement() const {
    // Bullet centres a heightfield on its bounds; the terrain's box starts at the position.
    const TerrainData* data = Data();
    const Vector3 half = data ? data->size * 0.5f : Vector3(0, 0, 0);
    // Data of size (200, 30, 200) at the origin is centred at (100, 15, 100).
    return {{transform().position() + half, Quaternion(1, 0, 0, 0)}, {1, 1, 1}};
}

BuiltShape TerrainCollider::BuildShape(const Vector3&) const {
    auto data = DataShared();
    if (!data) {
        Log::Errorf(
            "TerrainCollider on \"{}\" has no terrain data (neither its own nor a Terrain's); it does not collide",
            name());
        return {};
    }
    const int res = data->heightmapResolution;
    // Bullet reads res × res floats through a bare pointer, so a shorter list would be read past
    // its end.
    if (data->heights.size() != static_cast<std::size_t>(res) * static_cast<std::size_t>(res)) {
        Log::Errorf("TerrainCollider on \"{}\": its terrain data was not validated; it does not collide", name());
        return {};
    }
    // Heights stay normalised (0..1); the scaling stretches them to the terrain's size.
    auto shape = std::make_unique<btHeightfieldTerrainShape>(res, res, data->heights.data(), 0.0f, 1.0f, 1, false);
    const Vector2 spacing = data->heightmapSpacing();
    // Unscaled samples are one unit apart: 129 of them across a width of 200 need a factor of 200
    // / 128 = 1.5625.
    shape->setLocalScaling(btVector3(spacing.x, data->size.y, spacing.y));
    shape->buildAccelerator();
    // The shape does not copy the heights, so the data is handed over with it to stay alive.
    // Resizing the heights while the shape is in use would leave it with a dangling pointer.
    return {std::move(data), std::move(shape)};
}

Vector3 TerrainCollider::ClosestPointInShape(const Vector3& p, const Vector3&) const {
    const TerrainData* data = Data();
    if (!data) return p;
    const Vector3 half = data->size * 0.5f;
    return glm::clamp(p, -half, half);
}

}  // namespace engine
