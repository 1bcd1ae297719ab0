#pragma once

#include "engine/core/Fields.h"
#include "engine/math/Types.h"

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// One term of a height recipe; the terms are added up and the sum is clamped to 0..1.
struct TerrainHeightTerm {
    float offset = 0;          // added everywhere
    Vector2 slope{0, 0};       // rise across the whole width (x) and the whole length (z)
    float noise = 0;           // amplitude of smooth value noise around 0
    float noiseScale = 0.05f;  // noise features per world unit
    int octaves = 1;           // each further octave: twice the detail, half the amplitude
    int seed = 1;

    static constexpr auto fields =
        authored(field("offset", &TerrainHeightTerm::offset), field("slope", &TerrainHeightTerm::slope),
                 field("noise", &TerrainHeightTerm::noise), field("noiseScale", &TerrainHeightTerm::noiseScale),
                 field("octaves", &TerrainHeightTerm::octaves), field("seed", &TerrainHeightTerm::seed));
};

// Paints a texture layer on the splat-map cells whose normalised height lies in [minHeight,
// maxHeight]; the first matching band wins, cells in no band get layer 0.
struct TerrainLayerBand {
    int layer = 0;
    float minHeight = 0;
    float maxHeight = 1;

    static constexpr auto fields =
        authored(field("layer", &TerrainLayerBand::layer), field("minHeight", &TerrainLayerBand::minHeight),
                 field("maxHeight", &TerrainLayerBand::maxHeight));
};

// The ground of a battle map: a square grid of heights and a splat map of texture-layer
// weights over a box of the given size, whose corner is the terrain object's position.
// A content asset (resources/NAME.json, "type": "TerrainData"):
//   {"type": "TerrainData", "size": [200, 30, 200], "heightmapResolution": 129,
//    "heightRecipe": [{"offset": 0.1, "slope": [0, 0.3]}, {"noise": 0.05, "noiseScale": 0.04, "octaves": 3}],
//    "alphamapResolution": 64, "alphamapLayers": 3,
//    "layerBands": [{"layer": 0, "maxHeight": 0.15}, {"layer": 1, "maxHeight": 0.5}, {"layer": 2}]}
// Heights may be listed instead ("heights": resolution² numbers in 0..1, row by row from the
// corner, x fastest), and so may the weights ("alphamaps": per cell, row by row, the weight of
// each layer; the weights of a cell add up to 1).
class TerrainData {
public:
    std::string name;  // the asset name it was loaded under

    Vector3 size{100, 10, 100};  // width (x), height range (y), length (z)
    int heightmapResolution = 33;
    std::vector<float> heights;  // normalised: the surface is at heights × size.y
    std::vector<TerrainHeightTerm> heightRecipe;
    int alphamapResolution = 16;
    int alphamapLayers = 1;
    std::vector<float> alphamaps;
    std::vector<TerrainLayerBand> layerBands;

    // Checks the fields and fills heights and alphamaps from their recipes where they are not
    // listed; content loading calls it, code that builds terrain data calls it too.
    bool Validate(LoadContext& ctx);

    // The accessors below read validated data.
    // Sample heights in world units (relative to the terrain's own height); indices are clamped.
    float GetHeight(int x, int z) const;
    // The surface height at normalised coordinates (0..1 across width and length), on the same
    // triangles the collider uses.
    float GetInterpolatedHeight(float u, float v) const;
    // World units between neighbouring samples along x and z.
    Vector2 heightmapSpacing() const;
    // The layer weights of a splat-map cell; indices are clamped.
    std::span<const float> GetAlphamap(int x, int z) const;

    static constexpr auto fields =
        authored(field("size", &TerrainData::size), field("heightmapResolution", &TerrainData::heightmapResolution),
                 field("heights", &TerrainData::heights), field("heightRecipe", &TerrainData::heightRecipe),
                 field("alphamapResolution", &TerrainData::alphamapResolution),
                 field("alphamapLayers", &TerrainData::alphamapLayers), field("alphamaps", &TerrainData::alphamaps),
                 field("layerBands", &TerrainData::layerBands));

private:
    // Filled from a recipe (so a later Validate fills them again rather than taking them as listed).
    bool heightsGenerated_ = false;
    bool alphamapsGenerated_ = false;
};

template <>
struct ResourceLoader<TerrainData> {
    static std::shared_ptr<TerrainData> Load(std::string_view name);
    static std::string NameOf(const TerrainData& data) { return data.name; }
};

}  // namespace engine
