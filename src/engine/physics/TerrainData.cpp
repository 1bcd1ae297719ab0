/*
 * Checks terrain data, generates the heights and layer weights that were not listed, and answers
 * lookups in both grids. Validate has to succeed first, because the accessors index the arrays
 * without checking their sizes. Heights come from summed slopes and noise; the weights are
 * generated after them, since layer bands are matched against the finished surface. Both grids are
 * stored row by row with x fastest, and the weights of one cell lie side by side.
 */
#include "engine/physics/TerrainData.h"

#include "engine/core/Content.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {
namespace {

constexpr int kMaxHeightmapResolution = 4097;
constexpr int kMaxAlphamapResolution = 4096;
constexpr int kMaxLayers = 32;
constexpr int kMaxOctaves = 8;
// Absorbs rounding in listed weights: three of 0.333 add up to 0.999 and pass.
constexpr float kWeightTolerance = 0.01f;

// A repeatable pseudo-random value in [0, 1] for a lattice point.
float LatticeValue(int x, int z, int seed) {
    // Unsigned arithmetic wraps on overflow, where signed arithmetic would be undefined; negative
    // coordinates convert without trouble.
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(z) * 668265263u +
                      static_cast<std::uint32_t>(seed) * 2246822519u;
    // The shifts mix high bits into the low ones, which are the only ones used for the result.
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    // 24 bits are as many as a float holds exactly, and dividing by the largest such value makes 1
    // reachable.
    return static_cast<float>(h & 0xFFFFFFu) / static_cast<float>(0xFFFFFFu);
}

// Smooth value noise in [-1, 1].
float ValueNoise(float x, float z, int seed) {
    const float fx = std::floor(x), fz = std::floor(z);
    // Rounding down first matters for negative coordinates: -0.3 belongs to lattice cell -1, while
    // a plain cast would give 0.
    const int ix = static_cast<int>(fx), iz = static_cast<int>(fz);
    // The curve is flat at 0 and 1, so the slope of the noise does not jump where two lattice
    // cells meet.
    auto smooth = [](float t) { return t * t * (3 - 2 * t); };
    const float tx = smooth(x - fx), tz = smooth(z - fz);
    const float a = LatticeValue(ix, iz, seed), b = LatticeValue(ix + 1, iz, seed);
    const float c = LatticeValue(ix, iz + 1, seed), d = LatticeValue(ix + 1, iz + 1, seed);
    const float top = a + (b - a) * tx, bottom = c + (d - c) * tx;
    return (top + (bottom - top) * tz) * 2 - 1;
}

// Dividing by the summed amplitudes keeps the result in [-1, 1] for any number of octaves: three
// weigh 1, 0.5 and 0.25 and are divided by 1.75. Needs at least one octave, or it would divide 0
// by 0; Validate checks this.
float FractalNoise(float x, float z, int octaves, int seed) {
    float sum = 0, norm = 0, amplitude = 1, frequency = 1;
    for (int o = 0; o < octaves; ++o) {
        // Each octave gets its own seed; with a shared one, all octaves would have the same value
        // at the origin and add up there.
        sum += amplitude * ValueNoise(x * frequency, z * frequency, seed + o * 7919);
        norm += amplitude;
        amplitude *= 0.5f;
        frequency *= 2;
    }
    return sum / norm;
}

std::size_t Squared(int n) { return static_cast<std::size_t>(n) * static_cast<std::size_t>(n); }

}  // namespace

// Works in stages: sizes and resolutions first, because the later checks count and divide by them,
// then lists and recipes, then generation. A failure returns before anything is generated. Calling
// it again after changing a recipe or resolution refills the generated arrays.
bool TerrainData::Validate(LoadContext& ctx) {
    bool ok = true;
    auto fail = [&](const char* fieldName, const std::string& message) {
        // The field name is on the path only while the error is reported, so the next error starts
        // from the caller's path again.
        ctx.fieldPath.emplace_back(fieldName);
        ctx.Fail(message);
        ctx.fieldPath.pop_back();
        ok = false;
    };
    // Written as a negated test so that NaN fails too.
    if (!(size.x > 0 && size.y > 0 && size.z > 0)) fail("size", "width, height and length must be above 0");
    if (heightmapResolution < 2 || heightmapResolution > kMaxHeightmapResolution)
        fail("heightmapResolution", fmt::format("must be 2..{}", kMaxHeightmapResolution));
    if (alphamapResolution < 1 || alphamapResolution > kMaxAlphamapResolution)
        fail("alphamapResolution", fmt::format("must be 1..{}", kMaxAlphamapResolution));
    if (alphamapLayers < 1 || alphamapLayers > kMaxLayers)
        fail("alphamapLayers", fmt::format("must be 1..{}", kMaxLayers));
    if (!ok) return false;

    const std::size_t samples = Squared(heightmapResolution);
    // After a first Validate, a recipe and its generated heights are both present; the flag keeps
    // that from being reported as a conflict.
    if (!heights.empty() && !heightRecipe.empty() && !heightsGenerated_) {
        fail("heightRecipe", "list heights or give a recipe, not both");
    } else if (!heights.empty() && !heightsGenerated_) {
        if (heights.size() != samples)
            fail("heights", fmt::format("expected {} samples ({} x {}), got {}", samples, heightmapResolution,
                                        heightmapResolution, heights.size()));
        // Stops at the first bad sample, so a broken list gives one error instead of thousands.
        for (std::size_t i = 0; ok && i < heights.size(); ++i)
            if (!(heights[i] >= 0 && heights[i] <= 1))
                fail("heights", fmt::format("sample {} is {}, outside 0..1", i, heights[i]));
    }
    for (std::size_t i = 0; i < heightRecipe.size(); ++i) {
        const TerrainHeightTerm& t = heightRecipe[i];
        if (t.octaves < 1 || t.octaves > kMaxOctaves)
            fail("heightRecipe", fmt::format("term {}: octaves must be 1..{}", i, kMaxOctaves));
        // The scale is not used when the amplitude is 0, so it may then hold any value.
        if (t.noise != 0 && !(t.noiseScale > 0))
            fail("heightRecipe", fmt::format("term {}: noiseScale must be above 0", i));
    }

    const std::size_t cells = Squared(alphamapResolution);
    const auto layers = static_cast<std::size_t>(alphamapLayers);
    if (!alphamaps.empty() && !layerBands.empty() && !alphamapsGenerated_) {
        fail("layerBands", "list alphamaps or give layer bands, not both");
    } else if (!alphamaps.empty() && !alphamapsGenerated_) {
        if (alphamaps.size() != cells * layers) {
            fail("alphamaps", fmt::format("expected {} weights ({} x {} cells, {} layers), got {}", cells * layers,
                                          alphamapResolution, alphamapResolution, alphamapLayers, alphamaps.size()));
        } else {
            for (std::size_t cell = 0; ok && cell < cells; ++cell) {
                float sum = 0;
                bool inRange = true;
                for (std::size_t l = 0; l < layers; ++l) {
                    const float w = alphamaps[cell * layers + l];
                    inRange = inRange && w >= 0 && w <= 1;
                    sum += w;
                }
                // Undoes the z × resolution + x layout for the message: with resolution 64, cell
                // 130 is (2, 2).
                const auto x = cell % static_cast<std::size_t>(alphamapResolution);
                const auto z = cell / static_cast<std::size_t>(alphamapResolution);
                if (!inRange || std::abs(sum - 1) > kWeightTolerance)
                    fail("alphamaps",
                         fmt::format("cell ({}, {}): weights must be 0..1 and add up to 1 (sum {})", x, z, sum));
            }
        }
    }
    // The layer later serves as an index within a cell's weights; one out of range would write
    // into another cell or outside the array.
    for (std::size_t i = 0; i < layerBands.size(); ++i)
        if (layerBands[i].layer < 0 || layerBands[i].layer >= alphamapLayers)
            fail("layerBands",
                 fmt::format("band {}: layer {} is not one of the {} layers", i, layerBands[i].layer, alphamapLayers));
    if (!ok) return false;

    // With neither heights nor a recipe, no terms are added and the ground is flat at 0.
    if (heights.empty() || heightsGenerated_) {
        const int res = heightmapResolution;
        const Vector2 spacing = heightmapSpacing();
        heights.assign(samples, 0.0f);
        for (int z = 0; z < res; ++z)
            for (int x = 0; x < res; ++x) {
                // Dividing by res - 1 puts the last sample at exactly 1, on the far edge. Noise
                // uses world units instead, so its features keep their size when the resolution
                // changes.
                const float u = static_cast<float>(x) / static_cast<float>(res - 1);
                const float v = static_cast<float>(z) / static_cast<float>(res - 1);
                const float wx = static_cast<float>(x) * spacing.x, wz = static_cast<float>(z) * spacing.y;
                float h = 0;
                for (const TerrainHeightTerm& t : heightRecipe) {
                    // Offset 0.1 with slope (0, 0.3) gives 0.25 halfway along the length.
                    h += t.offset + t.slope.x * u + t.slope.y * v;
                    if (t.noise != 0)
                        h += t.noise * FractalNoise(wx * t.noiseScale, wz * t.noiseScale, t.octaves, t.seed);
                }
                heights[static_cast<std::size_t>(z) * static_cast<std::size_t>(res) + static_cast<std::size_t>(x)] =
                    std::clamp(h, 0.0f, 1.0f);
            }
        heightsGenerated_ = true;
    }
    if (alphamaps.empty() || alphamapsGenerated_) {
        const int res = alphamapResolution;
        alphamaps.assign(cells * layers, 0.0f);
        for (int z = 0; z < res; ++z)
            for (int x = 0; x < res; ++x) {
                // Takes the height at the middle of the cell, so cell 0 of 64 is read at 0.5 / 64.
                // Dividing by size.y turns it back into the normalised height that bands use.
                const float h = GetInterpolatedHeight((static_cast<float>(x) + 0.5f) / static_cast<float>(res),
                                                      (static_cast<float>(z) + 0.5f) / static_cast<float>(res)) /
                                size.y;
                int layer = 0;
                // Bands may overlap: with both minima at 0 and maxima of 0.15 and 0.5, a height of
                // 0.1 fits both and takes the earlier one.
                for (const TerrainLayerBand& band : layerBands)
                    if (h >= band.minHeight && h <= band.maxHeight) {
                        layer = band.layer;
                        break;
                    }
                const std::size_t cell =
                    static_cast<std::size_t>(z) * static_cast<std::size_t>(res) + static_cast<std::size_t>(x);
                // The other layers stay at 0, so the weights of the cell add up to 1.
                alphamaps[cell * layers + static_cast<std::size_t>(layer)] = 1;
            }
        alphamapsGenerated_ = true;
    }
    return true;
}

float TerrainData::GetHeight(int x, int z) const {
    const int res = heightmapResolution;
    x = std::clamp(x, 0, res - 1);
    z = std::clamp(z, 0, res - 1);
    return heights[static_cast<std::size_t>(z) * static_cast<std::size_t>(res) + static_cast<std::size_t>(x)] * size.y;
}

float TerrainData::GetInterpolatedHeight(float u, float v) const {
    const float cells = static_cast<float>(heightmapResolution - 1);
    const float gx = std::clamp(u, 0.0f, 1.0f) * cells, gz = std::clamp(v, 0.0f, 1.0f) * cells;
    // At the far edge the cell is held one back so that x + 1 exists: with 33 samples, u = 1 gives
    // gx = 32, x = 31 and fx = 1.
    const int x = std::min(static_cast<int>(gx), heightmapResolution - 2);
    const int z = std::min(static_cast<int>(gz), heightmapResolution - 2);
    const float fx = gx - static_cast<float>(x), fz = gz - static_cast<float>(z);
    const float h00 = GetHeight(x, z), h10 = GetHeight(x + 1, z);
    const float h01 = GetHeight(x, z + 1), h11 = GetHeight(x + 1, z + 1);
    // Each cell is split along its (x + 1, z)-(x, z + 1) diagonal, as Bullet's heightfield is.
    if (fx + fz <= 1) return h00 + (h10 - h00) * fx + (h01 - h00) * fz;
    // The far triangle is measured back from h11. On the diagonal both formulas give the same
    // height, so the surface has no step there.
    return h11 + (h01 - h11) * (1 - fx) + (h10 - h11) * (1 - fz);
}

Vector2 TerrainData::heightmapSpacing() const {
    const float cells = static_cast<float>(heightmapResolution - 1);
    // There is one gap fewer than samples: 33 across 100 units are 3.125 apart.
    return {size.x / cells, size.z / cells};
}

std::span<const float> TerrainData::GetAlphamap(int x, int z) const {
    const int res = alphamapResolution;
    x = std::clamp(x, 0, res - 1);
    z = std::clamp(z, 0, res - 1);
    const auto layers = static_cast<std::size_t>(alphamapLayers);
    const std::size_t cell = static_cast<std::size_t>(z) * static_cast<std::size_t>(res) + static_cast<std::size_t>(x);
    // The span borrows from alphamaps, so it must not outlive the data or a later Validate that
    // refills them.
    return {alphamaps.data() + cell * layers, layers};
}

std::shared_ptr<TerrainData> ResourceLoader<TerrainData>::Load(std::string_view name) {
    auto data = Resources::Load<TerrainData>(name);
    // A name that is already set is kept; otherwise the requested one is stored so that NameOf can
    // return it.
    if (data && data->name.empty()) data->name = std::string(name);
    return data;
}

}  // namespace engine
