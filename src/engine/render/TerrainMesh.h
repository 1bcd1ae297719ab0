#pragma once

// Heightfield terrains for drawing: a grid of heights with texture-layer (splat) weights,
// turned into a mesh whose vertices carry up to four layer weights, and the weights as a
// picture.

#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

// A terrain's shape and layers. The terrain spans [0, size.x] x [0, size.z] from its object's
// position, heights scaled by size.y.
struct TerrainSurface {
    int resolution = 0;  // height samples per side
    Vector3 size{0, 0, 0};
    std::vector<float> heights;  // resolution², rows along +Z, 0..1
    int alphamapResolution = 0;  // weight samples per side
    int layerCount = 0;          // at most four are drawn
    std::vector<float> weights;  // alphamapResolution² x layerCount, rows along +Z

    bool valid() const;
    // Height (0..1) between samples, on the mesh's triangles; x and z in 0..1 across the terrain.
    float HeightAt(float x, float z) const;
    // The layer weights near a point (nearest weight sample); x and z in 0..1.
    Vector4 WeightsAt(float x, float z) const;
};

std::shared_ptr<Mesh> BuildTerrainMesh(const TerrainSurface& surface);

// The layer weights and the ground's broad mottle as a picture for the terrain shader: one
// pixel per weight sample, row k at z = k / alphamapResolution; red to blue the weights of
// layers 0 to 2 (normalised: layer 3 takes the rest), alpha the green of `detail` at the
// sample's point, the texture repeating every `mottleMetres` (middle grey without one). The
// shader so finds the mottle in the look-up it makes for the weights.
std::shared_ptr<Texture> BuildSplatMap(const TerrainSurface& surface, const Texture* detail = nullptr,
                                       float mottleMetres = 41);

// A hilly terrain from fractal noise, optionally flat within flatRadius of its centre, with
// layer 0 on open ground, 1 on steep slopes, 2 in the lowest parts and 3 in patches.
struct TerrainNoise {
    int resolution = 129;
    Vector3 size{200, 20, 200};
    int seed = 1;
    float featureSize = 60;  // world units between hills
    float flatRadius = 0;
    float flatHeight = 0.3f;  // height (0..1) of the flat part
};
TerrainSurface GenerateTerrain(const TerrainNoise& noise);

}  // namespace engine
