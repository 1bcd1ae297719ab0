/*
 * Builds from one surface the things a terrain is drawn with: the mesh, its levels of detail and
 * the splat picture. Awake chooses the surface and passes it to SetSurface, which remakes all of
 * them together so that they agree. SampleHeight reads that same surface.
 */
#include "engine/render/TerrainRenderer.h"

#include "engine/core/Transform.h"
#include "engine/physics/Terrain.h"

namespace engine {

namespace {
// The metres the ground's broad mottle repeats over: far enough that no repeat shows.
constexpr float kMottleMetres = 41;
}  // namespace

TerrainSurface SurfaceOf(const TerrainData& data) {
    TerrainSurface s;
    s.resolution = data.heightmapResolution;
    s.size = data.size;
    s.heights = data.heights;
    s.alphamapResolution = data.alphamapResolution;
    s.layerCount = data.alphamapLayers;
    s.weights = data.alphamaps;
    return s;
}

void TerrainRenderer::Awake() {
    if (const Terrain* terrain = GetComponent<Terrain>(); terrain && terrain->terrainData) {
        SetSurface(SurfaceOf(*terrain->terrainData));
        return;
    }
    // A mesh is there only if SetSurface ran before Awake; that surface then stands instead of
    // noise.
    if (mesh_) return;
    SetSurface(GenerateTerrain({resolution, size, seed, featureSize, flatRadius, flatHeight}));
}

void TerrainRenderer::SetSurface(TerrainSurface surface) {
    surface_ = std::move(surface);
    size = surface_.size;
    mesh_ = BuildTerrainMesh(surface_);
    lod_ = TerrainLod(surface_);
    splatMap_ = BuildSplatMap(surface_, Texture::Load("TerrainDetail").get(), kMottleMetres);
}

float TerrainRenderer::SampleHeight(const Vector3& worldPosition) const {
    const Vector3 origin = transform().position();
    if (!surface_.valid() || size.x <= 0 || size.z <= 0) return origin.y;
    // With origin.x 100 and size.x 200, a point at x 150 samples at 0.25.
    return origin.y +
           surface_.HeightAt((worldPosition.x - origin.x) / size.x, (worldPosition.z - origin.z) / size.z) * size.y;
}

}  // namespace engine
