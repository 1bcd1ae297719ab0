#pragma once

// Draws a heightfield terrain with up to four splat layers. Its shape comes from the Terrain
// on the same object (its heights and splat weights), else from code (SetSurface), else from
// the authored noise settings. The terrain spans `size` from its object's position along +X
// and +Z; like the Terrain, it is not rotated or scaled.

#include "engine/core/Fields.h"
#include "engine/render/RenderList.h"
#include "engine/render/TerrainLod.h"
#include "engine/render/TerrainMesh.h"
#include "engine/render/Texture.h"

#include "engine/physics/TerrainData.h"

namespace engine {

struct TerrainLayer {
    std::shared_ptr<Texture> texture;  // none: plain colour
    Color color{1, 1, 1, 1};
    float tileSize = 8;  // world units per repeat of the texture
    static constexpr auto fields =
        authored(field("texture", &TerrainLayer::texture), field("color", &TerrainLayer::color),
                 field("tileSize", &TerrainLayer::tileSize));
};

// A physics terrain's heights and splat weights as a surface to draw.
TerrainSurface SurfaceOf(const TerrainData& data);

class TerrainRenderer final : public Listed<TerrainRenderer> {
public:
    Vector3 size{200, 20, 200};
    int resolution = 129;
    int seed = 1;
    float featureSize = 60;
    float flatRadius = 0;
    float flatHeight = 0.3f;
    std::vector<TerrainLayer> layers;

    void Awake() override;

    void SetSurface(TerrainSurface surface);
    const TerrainSurface& surface() const { return surface_; }
    const std::shared_ptr<Mesh>& mesh() const { return mesh_; }
    // The mesh's levels of detail and the layer weights as a picture, for drawing.
    const TerrainLod& lod() const { return lod_; }
    const std::shared_ptr<Texture>& splatMap() const { return splatMap_; }
    // The ground's world height under a world point (clamped to the terrain's edges).
    float SampleHeight(const Vector3& worldPosition) const;

    static constexpr auto fields =
        authored(field("size", &TerrainRenderer::size), field("resolution", &TerrainRenderer::resolution),
                 field("seed", &TerrainRenderer::seed), field("featureSize", &TerrainRenderer::featureSize),
                 field("flatRadius", &TerrainRenderer::flatRadius), field("flatHeight", &TerrainRenderer::flatHeight),
                 field("layers", &TerrainRenderer::layers));

private:
    TerrainSurface surface_;
    std::shared_ptr<Mesh> mesh_;
    TerrainLod lod_;
    std::shared_ptr<Texture> splatMap_;
};

}  // namespace engine
