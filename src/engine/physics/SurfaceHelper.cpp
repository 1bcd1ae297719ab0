/*
 * Finds which texture layers cover a world position. The offset from the terrain's corner becomes
 * a splat-map cell, and that cell's weights are copied out; the main texture is picked from the
 * same mix. The overloads taking a Terrain fetch its position and data, then hand over to the ones
 * that do the work.
 */
#include "engine/physics/SurfaceHelper.h"

#include "engine/physics/Terrain.h"
#include "engine/physics/TerrainData.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
int Cell(float offset, float extent, int resolution) {
    // An offset of 50 over an extent of 200 with 64 cells gives cell 16.
    const float cell = std::trunc(offset / extent * static_cast<float>(resolution));
    // Points on the far edge (or off the terrain) read the nearest cell rather than past the map.
    if (!(cell > 0)) return 0;
    // The limit is applied while the value is still a float, because converting one too large for
    // an int is undefined. The negated test above also sends NaN to 0.
    return static_cast<int>(std::min(cell, static_cast<float>(resolution - 1)));
}
}  // namespace

std::vector<float> SurfaceHelper::GetTextureMix(const Vector3& worldPos, const Vector3& terrainPos,
                                                const TerrainData& data) {
    const int x = Cell(worldPos.x - terrainPos.x, data.size.x, data.alphamapResolution);
    const int z = Cell(worldPos.z - terrainPos.z, data.size.z, data.alphamapResolution);
    const auto weights = data.GetAlphamap(x, z);
    // Copied, because the span only points into the terrain data's own array.
    return {weights.begin(), weights.end()};
}

int SurfaceHelper::GetMainTexture(const Vector3& worldPos, const Vector3& terrainPos, const TerrainData& data) {
    const std::vector<float> mix = GetTextureMix(worldPos, terrainPos, data);
    int best = 0;
    float max = 0;
    for (std::size_t i = 0; i < mix.size(); ++i)
        if (mix[i] > max) {
            max = mix[i];
            best = static_cast<int>(i);
        }
    return best;
}

std::vector<float> SurfaceHelper::GetTextureMix(const Vector3& worldPos, const Terrain& terrain) {
    if (!terrain.terrainData) return {};
    return GetTextureMix(worldPos, terrain.GetPosition(), *terrain.terrainData);
}

int SurfaceHelper::GetMainTexture(const Vector3& worldPos, const Terrain& terrain) {
    if (!terrain.terrainData) return 0;
    return GetMainTexture(worldPos, terrain.GetPosition(), *terrain.terrainData);
}

}  // namespace engine
