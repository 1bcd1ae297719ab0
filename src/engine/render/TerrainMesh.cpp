/*
 * Turns a height grid with layer weights into what is drawn and queried, and can make such a grid
 * from noise. GenerateTerrain fills the heights first and then derives the weights from their
 * slope and height. BuildTerrainMesh and BuildSplatMap read the result through WeightsAt, so
 * vertices and splat map share its normalising. Stored heights are fractions of size.y, and the
 * mesh builder scales them to world units. The mesh and HeightAt split cells along the same
 * diagonal, so that a queried height lies on the drawn surface.
 */
#include "engine/render/TerrainMesh.h"

#include <stb_perlin.h>

#include <algorithm>
#include <cmath>

namespace engine {

// Two samples per side are the least that make a cell. Weights are checked only when there are
// layers, and negative resolutions count as 0 so that the products cannot wrap.
bool TerrainSurface::valid() const {
    const auto r = static_cast<std::size_t>(std::max(resolution, 0));
    const auto a = static_cast<std::size_t>(std::max(alphamapResolution, 0));
    return resolution >= 2 && heights.size() == r * r &&
           (layerCount == 0 || weights.size() == a * a * static_cast<std::size_t>(layerCount));
}

// Takes x and z as fractions of the terrain, clamped to 0..1, and returns a height not yet
// multiplied by size.y. The surface must be valid, since the sizes are not checked here.
float TerrainSurface::HeightAt(float x, float z) const {
    const float fx = std::clamp(x, 0.0f, 1.0f) * static_cast<float>(resolution - 1);
    const float fz = std::clamp(z, 0.0f, 1.0f) * static_cast<float>(resolution - 1);
    // The far border belongs to the last cell: with resolution 5, x = 1 gives fx = 4, cell 3 and
    // tx = 1, so x0 + 1 stays in range.
    const int x0 = std::min(static_cast<int>(fx), resolution - 2), z0 = std::min(static_cast<int>(fz), resolution - 2);
    const float tx = fx - static_cast<float>(x0), tz = fz - static_cast<float>(z0);
    auto h = [&](int i, int k) { return heights[static_cast<std::size_t>(k) * resolution + i]; };
    // On the mesh's triangles: each cell is split along its (x + 1, z)-(x, z + 1) diagonal.
    if (tx + tz <= 1) return h(x0, z0) + (h(x0 + 1, z0) - h(x0, z0)) * tx + (h(x0, z0 + 1) - h(x0, z0)) * tz;
    // The triangle beyond the diagonal, measured back from its (x + 1, z + 1) corner.
    return h(x0 + 1, z0 + 1) + (h(x0, z0 + 1) - h(x0 + 1, z0 + 1)) * (1 - tx) +
           (h(x0 + 1, z0) - h(x0 + 1, z0 + 1)) * (1 - tz);
}

// Takes the nearest sample without blending: with 4 samples per side, 0.6 falls in sample 2, and
// 1.0 is clamped to sample 3.
Vector4 TerrainSurface::WeightsAt(float x, float z) const {
    if (layerCount <= 0 || alphamapResolution <= 0) return {1, 0, 0, 0};
    const int ax = std::clamp(static_cast<int>(x * static_cast<float>(alphamapResolution)), 0, alphamapResolution - 1);
    const int az = std::clamp(static_cast<int>(z * static_cast<float>(alphamapResolution)), 0, alphamapResolution - 1);
    Vector4 w(0);
    const std::size_t base = (static_cast<std::size_t>(az) * alphamapResolution + ax) * layerCount;
    // The stride counts every layer, but just the first four fit the result; later ones are
    // ignored.
    for (int l = 0; l < std::min(layerCount, 4); ++l) w[l] = weights[base + l];
    // Scaled to add up to one: (2, 1, 1, 0) becomes (0.5, 0.25, 0.25, 0). A sample without weight
    // shows the first layer alone.
    const float sum = w.x + w.y + w.z + w.w;
    return sum > 0 ? w / sum : Vector4(1, 0, 0, 0);
}

std::shared_ptr<Mesh> BuildTerrainMesh(const TerrainSurface& s) {
    if (!s.valid()) return std::make_shared<Mesh>(std::vector<MeshVertex>{}, std::vector<std::uint32_t>{}, "Terrain");
    const int n = s.resolution;
    const float step = 1.0f / static_cast<float>(n - 1);
    std::vector<MeshVertex> vertices(static_cast<std::size_t>(n) * n);
    // Clamped so that the normals at the border can ask for neighbours outside the grid.
    auto height = [&](int i, int k) {
        i = std::clamp(i, 0, n - 1);
        k = std::clamp(k, 0, n - 1);
        return s.heights[static_cast<std::size_t>(k) * n + i] * s.size.y;
    };
    const float dx = s.size.x * step, dz = s.size.z * step;
    for (int k = 0; k < n; ++k)
        for (int i = 0; i < n; ++i) {
            MeshVertex& v = vertices[static_cast<std::size_t>(k) * n + i];
            const float u = static_cast<float>(i) * step, w = static_cast<float>(k) * step;
            v.position = {u * s.size.x, height(i, k), w * s.size.z};
            // The normal of a height field is (-slope in x, 1, -slope in z). Between neighbours of
            // height 1 and 3 with dx = 1, x is (1 - 3) / 2 = -1: it leans away from the rise.
            v.normal = glm::normalize(Vector3((height(i - 1, k) - height(i + 1, k)) / (2 * dx), 1,
                                              (height(i, k - 1) - height(i, k + 1)) / (2 * dz)));
            // World-sized texture coordinates: layers tile by their own size in world units.
            v.uv = {v.position.x, v.position.z};
            v.weights = s.WeightsAt(u, w);
        }
    std::vector<std::uint32_t> indices;
    indices.reserve(static_cast<std::size_t>(n - 1) * (n - 1) * 6);
    for (int k = 0; k + 1 < n; ++k)
        for (int i = 0; i + 1 < n; ++i) {
            // The corners (i, k), (i + 1, k), (i, k + 1) and (i + 1, k + 1); b-c is the shared
            // diagonal.
            const auto a = static_cast<std::uint32_t>(k * n + i), b = a + 1, c = a + static_cast<std::uint32_t>(n),
                       d = c + 1;
            // Wound as MeshBuilder winds faces that look up.
            indices.insert(indices.end(), {a, b, c, b, d, c});
        }
    return std::make_shared<Mesh>(std::move(vertices), std::move(indices), "Terrain");
}

// Red, green and blue hold the first three weights. The fourth is not stored, being what they
// leave of one; alpha carries the detail texture's green instead, or mid grey without a detail
// texture.
std::shared_ptr<Texture> BuildSplatMap(const TerrainSurface& s, const Texture* detail, float mottleMetres) {
    constexpr std::uint8_t kGrey = 128;
    if (!s.valid() || s.layerCount <= 0 || s.alphamapResolution <= 0) return Texture::Solid({1, 0, 0, kGrey / 255.0f});
    const int a = s.alphamapResolution;
    const float repeat = std::max(mottleMetres, 1e-3f);
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(a) * a * 4);
    for (int k = 0; k < a; ++k)
        for (int i = 0; i < a; ++i) {
            // The middle of weight sample (i, k).
            const float u = (static_cast<float>(i) + 0.5f) / static_cast<float>(a),
                        v = (static_cast<float>(k) + 0.5f) / static_cast<float>(a);
            // Sampling at the middle makes WeightsAt return exactly this sample: for i = 2 of 4, u
            // is 0.625, and 0.625 * 4 = 2.5 truncates to 2.
            const Vector4 w = s.WeightsAt(u, v);
            std::uint8_t* p = &pixels[(static_cast<std::size_t>(k) * a + i) * 4];
            for (int l = 0; l < 3; ++l)
                p[l] = static_cast<std::uint8_t>(std::lround(std::clamp(w[l], 0.0f, 1.0f) * 255));
            p[3] = kGrey;
            if (detail && detail->width() > 0 && detail->height() > 0) {
                // Position counted in repeats of the detail texture; the fraction picks the texel.
                // At 62.5 metres with a repeat of 8 that is 7.8125, so a texture 64 wide gives
                // column 52.
                const float x = u * s.size.x / repeat, z = v * s.size.z / repeat;
                const int tx = static_cast<int>((x - std::floor(x)) * static_cast<float>(detail->width()));
                const int tz = static_cast<int>((z - std::floor(z)) * static_cast<float>(detail->height()));
                p[3] = static_cast<std::uint8_t>(std::lround(detail->GetPixel(tx, tz).g * 255));
            }
        }
    return Texture::FromPixels(a, a, std::move(pixels), "TerrainSplat");
}

namespace {
// An S-curve from 0 at e0 to 1 at e1, level at both ends. The two must differ, as their difference
// is divided by.
float Smooth(float e0, float e1, float x) {
    const float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}
}  // namespace

TerrainSurface GenerateTerrain(const TerrainNoise& p) {
    TerrainSurface s;
    s.resolution = std::max(p.resolution, 2);
    s.size = p.size;
    const int n = s.resolution;
    s.heights.resize(static_cast<std::size_t>(n) * n);
    const float feature = std::max(p.featureSize, 1e-3f);
    // Shifts the noise along x. Seeds 1000 apart give the same ground: 7 and 1007 both shift it by
    // 121.17.
    const float seedOffset = static_cast<float>(p.seed % 1000) * 17.31f;
    for (int k = 0; k < n; ++k)
        for (int i = 0; i < n; ++i) {
            const float x = static_cast<float>(i) / static_cast<float>(n - 1) * p.size.x;
            const float z = static_cast<float>(k) / static_cast<float>(n - 1) * p.size.z;
            const float noise = stb_perlin_fbm_noise3(x / feature + seedOffset, 0.5f, z / feature, 2.0f, 0.5f, 4);
            // Noise of 0.4 becomes 0.7. The four octaves can add up to more than 1 either way,
            // hence the clamp.
            float h = std::clamp(0.5f + 0.5f * noise, 0.0f, 1.0f);
            if (p.flatRadius > 0) {
                const float d = glm::length(Vector2(x - p.size.x * 0.5f, z - p.size.z * 0.5f));
                // With a flatRadius of 20 the ground is level up to 20 from the centre, blends
                // until 36 and is pure noise beyond.
                const float blend = Smooth(p.flatRadius, p.flatRadius * 1.8f, d);
                h = p.flatHeight + (h - p.flatHeight) * blend;
            }
            s.heights[static_cast<std::size_t>(k) * n + i] = h;
        }

    // One weight sample per height sample. The heights must be complete by now, since slopes read
    // neighbours on both sides.
    s.alphamapResolution = n;
    s.layerCount = 4;
    s.weights.resize(static_cast<std::size_t>(n) * n * 4);
    const float cell = p.size.x / static_cast<float>(n - 1);
    for (int k = 0; k < n; ++k)
        for (int i = 0; i < n; ++i) {
            auto h = [&](int a, int b) {
                return s.heights[static_cast<std::size_t>(std::clamp(b, 0, n - 1)) * n + std::clamp(a, 0, n - 1)] *
                       p.size.y;
            };
            const float gx = (h(i + 1, k) - h(i - 1, k)) / (2 * cell), gz = (h(i, k + 1) - h(i, k - 1)) / (2 * cell);
            const float slope = std::sqrt(gx * gx + gz * gz);
            const float height = s.heights[static_cast<std::size_t>(k) * n + i];
            const float x = static_cast<float>(i) * cell, z = static_cast<float>(k) * cell;
            const float rock = Smooth(0.35f, 0.7f, slope);
            // Height here is a fraction of size.y: full sand below 0.18 and none above 0.26, less
            // wherever rock shows.
            const float sand = (1 - rock) * (1 - Smooth(0.18f, 0.26f, height));
            const float patch = stb_perlin_noise3(x / 12.0f, 3.7f, z / 12.0f, 0, 0, 0);
            const float dirt = (1 - rock) * (1 - sand) * Smooth(0.15f, 0.45f, patch);
            // The other three can exceed one: rock 0.5 on low ground gives sand 0.5 and up to 0.25
            // of dirt. Ground is then held at 0, and WeightsAt scales the rest to 0.4, 0.4 and
            // 0.2.
            const float ground = std::max(0.0f, 1 - rock - sand - dirt);
            float* w = &s.weights[(static_cast<std::size_t>(k) * n + i) * 4];
            w[0] = ground;
            w[1] = rock;
            w[2] = sand;
            w[3] = dirt;
        }
    return s;
}

}  // namespace engine
