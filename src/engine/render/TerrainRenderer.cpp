#include "engine/render/TerrainRenderer.h"

#include "engine/core/Transform.h"

namespace engine {

void TerrainRenderer::Awake() {
    if (mesh_) return;
    SetSurface(GenerateTerrain({resolution, size, seed, featureSize, flatRadius, flatHeight}));
}

void TerrainRenderer::SetSurface(TerrainSurface surface) {
    surface_ = std::move(surface);
    size = surface_.size;
    mesh_ = BuildTerrainMesh(surface_);
}

float TerrainRenderer::SampleHeight(const Vector3& worldPosition) const {
    const Vector3 origin = transform().position();
    if (!surface_.valid() || size.x <= 0 || size.z <= 0) return origin.y;
    return origin.y + surface_.HeightAt((worldPosition.x - origin.x) / size.x, (worldPosition.z - origin.z) / size.z) *
                          size.y;
}

}  // namespace engine
