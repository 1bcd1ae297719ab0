#pragma once

#include "engine/math/Types.h"

#include <vector>

namespace engine {

class Terrain;
class TerrainData;

// What a terrain is made of at a point: the weights of its texture layers there.
class SurfaceHelper {
public:
    // The layer weights of the splat-map cell under worldPos: cell x = (worldPos.x − terrainPos.x) /
    // width × alphamap resolution and cell z likewise along the length, both truncated to whole
    // numbers. Points off the terrain read the nearest edge cell. One weight per layer.
    static std::vector<float> GetTextureMix(const Vector3& worldPos, const Vector3& terrainPos,
                                            const TerrainData& data);
    // The index of the largest of those weights; the first of equal ones; 0 when all are 0.
    static int GetMainTexture(const Vector3& worldPos, const Vector3& terrainPos, const TerrainData& data);

    // The same for a terrain in the scene (its position and data); empty / 0 without data.
    static std::vector<float> GetTextureMix(const Vector3& worldPos, const Terrain& terrain);
    static int GetMainTexture(const Vector3& worldPos, const Terrain& terrain);
};

}  // namespace engine
