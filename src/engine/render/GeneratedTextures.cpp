/*
 * Paints the game's built-in textures pixel by pixel from formulas, with no image files.
 * GeneratedTextureMakers pairs each name with a function that does the painting when called, so
 * building the list itself paints nothing. Nearly all of them go through Paint, which asks a
 * shader for the colour at each pixel's centre; the shaders are built from Perlin noise, soft
 * thresholds and the distance from the middle. Noise seeds are fixed, so a texture comes out the
 * same each time.
 */
#include "engine/render/GeneratedTextures.h"

#include <stb_perlin.h>

#include <algorithm>
#include <cmath>
#include <functional>

namespace engine {

namespace {

using Shader = std::function<Color(float u, float v)>;

// Clamped first, as a value out of range would wrap around in the cast: 1.1 would become 281 and
// end as 25. Shaders may therefore overshoot 0..1.
std::uint8_t Byte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

std::shared_ptr<Texture> Paint(int w, int h, const Shader& shader, TextureWrap wrap = TextureWrap::Clamp) {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Half a pixel is added to sample at centres: in a texture 64 wide, u runs from 0.0078
            // to 0.9922 and never reaches 0 or 1.
            const Color c = shader((static_cast<float>(x) + 0.5f) / static_cast<float>(w),
                                   (static_cast<float>(y) + 0.5f) / static_cast<float>(h));
            std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * w + x) * 4];
            p[0] = Byte(c.r);
            p[1] = Byte(c.g);
            p[2] = Byte(c.b);
            p[3] = Byte(c.a);
        }
    auto texture = Texture::FromPixels(w, h, std::move(pixels));
    texture->SetWrap(wrap);
    return texture;
}

// A soft step from 0 at e0 to 1 at e1, level at both ends. The edges must differ, or it divides by
// zero. Smooth(0.2, 0.6, 0.3) has t = 0.25 and gives 0.156.
float Smooth(float e0, float e1, float x) {
    const float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

// Tileable fractal noise in -1..1 over the unit square, `cells` noise cells across.
float TiledNoise(float u, float v, int cells, int octaves, float seed) {
    float sum = 0, amplitude = 1, norm = 0;
    for (int o = 0; o < octaves; ++o) {
        // Each octave doubles the cells and halves the weight: 4 cells and 4 octaves take 4, 8, 16
        // and 32 cells at 1, 0.5, 0.25 and 0.125. Dividing by their sum, 1.875, keeps the range
        // independent of the octave count. The seed is the third coordinate, a different slice
        // through the same noise.
        const int f = cells << o;
        sum += amplitude * stb_perlin_noise3(u * static_cast<float>(f), v * static_cast<float>(f), seed, f, f, 0);
        norm += amplitude;
        amplitude *= 0.5f;
    }
    return sum / norm;
}

// Distance from the middle, scaled to 1 at the middle of each side; the corners reach 1.41, which
// shaders fading out at 1 have to allow for.
float Radius(float u, float v) { return glm::length(Vector2(u - 0.5f, v - 0.5f)) * 2; }

std::shared_ptr<Texture> Ground(Color base, Color dark, int cells, float seed, float speckle) {
    return Paint(
        128, 128,
        [=](float u, float v) {
            const float n = 0.5f + 0.5f * TiledNoise(u, v, cells, 4, seed);
            const float s = 0.5f + 0.5f * TiledNoise(u, v, 32, 1, seed + 7);
            // The broad noise picks the place between dark and base, and the fine one shifts it by
            // at most about half of speckle: 0.25 either way for a speckle of 0.5.
            const float t = std::clamp(n + (s - 0.5f) * speckle, 0.0f, 1.0f);
            return Color{dark.r + (base.r - dark.r) * t, dark.g + (base.g - dark.g) * t, dark.b + (base.b - dark.b) * t,
                         1};
        },
        TextureWrap::Repeat);
}

Color Grey(float v) { return {v, v, v, 1}; }

// Surfaces of buildings and props: near white with the detail in the brightness, so that the
// colour of each renderer tints them. One texture covers about two metres of a face.
std::shared_ptr<Texture> Surface(const Shader& shader) { return Paint(128, 128, shader, TextureWrap::Repeat); }

Color Concrete(float u, float v) {
    const float n = TiledNoise(u, v, 6, 4, 31) * 0.08f + TiledNoise(u, v, 48, 1, 32) * 0.05f;
    // Formwork seams a metre apart.
    const float seam = 1 - 0.12f * (1 - Smooth(0.0f, 0.012f, std::abs(std::fmod(v, 0.5f) - 0.25f) - 0.235f));
    return Grey((0.86f + n) * seam);
}

Color Paving(float u, float v) {
    // Cast slabs, four to a side, each a little lighter or darker than the next, with dark
    // joints between them.
    constexpr float slabs = 4;
    const float x = u * slabs, y = v * slabs, fx = x - std::floor(x), fy = y - std::floor(y);
    // 0 on a slab's border, rising to 1 within 2.5% of its width; the nearest of the four sides
    // decides.
    const float joint = std::min({Smooth(0.0f, 0.025f, fx), Smooth(0.0f, 0.025f, 1 - fx), Smooth(0.0f, 0.025f, fy),
                                  Smooth(0.0f, 0.025f, 1 - fy)});
    // The floors make the tone constant over a slab. The odd factors keep the samples off whole
    // coordinates, where Perlin noise is zero and all slabs would come out alike.
    const float tone = 0.84f + 0.07f * stb_perlin_noise3(std::floor(x) * 0.71f, std::floor(y) * 1.37f, 7, 0, 0, 0);
    const float n = TiledNoise(u, v, 8, 3, 34) * 0.06f;
    return Grey((tone + n) * (0.62f + 0.38f * joint));
}

Color Brick(float u, float v) {
    constexpr float rows = 16, columns = 8;
    const float row = std::floor(v * rows);
    // Odd rows move by half a brick: v = 0.1 lies in row 1, so its bricks are shifted. An even
    // number of rows keeps the alternation going across the repeat.
    const float x = u * columns + (static_cast<int>(row) % 2 ? 0.5f : 0.0f);
    const float fx = x - std::floor(x), fy = v * rows - row;
    // The limits differ because a brick is twice as wide as it is high: 0.07 of 1/8 and 0.12 of
    // 1/16 are both about 0.008 of the texture, so the joints look equally thick.
    const float mortar = std::min(Smooth(0.0f, 0.07f, fx) * Smooth(0.0f, 0.07f, 1 - fx),
                                  Smooth(0.0f, 0.12f, fy) * Smooth(0.0f, 0.12f, 1 - fy));
    const float tone = 0.8f + 0.12f * stb_perlin_noise3(std::floor(x) * 0.71f, row * 1.3f, 5, 0, 0, 0);
    const float grain = TiledNoise(u, v, 32, 2, 33) * 0.05f;
    const float c = 0.95f * (1 - mortar) + (tone + grain) * mortar;
    return {c, c * 0.97f, c * 0.95f, 1};
}

Color Plaster(float u, float v) {
    const float n = TiledNoise(u, v, 4, 5, 41);
    // Only noise above 0.2 stains, so the blotches stay apart, darkening the wall by 0.08 at most.
    const float stain = Smooth(0.2f, 0.6f, TiledNoise(u, v, 2, 3, 42)) * 0.08f;
    return Grey(0.9f + n * 0.06f - stain);
}

Color Wood(float u, float v) {
    // Planks along u, each with its own tone and grain.
    constexpr float planks = 6;
    const float p = std::floor(v * planks), f = v * planks - p;
    const float gap = Smooth(0.0f, 0.06f, f) * Smooth(0.0f, 0.06f, 1 - f);
    // Twenty waves of grain along u, bent by noise. The plank's number is part of the seed, so the
    // grain doesn't run on from one plank into the next.
    const float grain = 0.5f + 0.5f * std::sin((u * 40 + TiledNoise(u, v, 4, 3, 51 + p) * 6) * 3.14159f);
    const float tone = 0.82f + 0.1f * stb_perlin_noise3(p * 0.9f, 0.3f, 7, 0, 0, 0);
    const float c = (tone - grain * 0.08f) * (0.55f + 0.45f * gap);
    return {c, c * 0.93f, c * 0.86f, 1};
}

Color Metal(float u, float v) {
    // Corrugated sheets: ridges across u, rust and streaks down v.
    const float ridge = 0.5f + 0.5f * std::cos(u * 3.14159f * 24);
    const float streak = TiledNoise(u * 0.25f, v, 16, 2, 61) * 0.05f;
    const float rust = Smooth(0.25f, 0.55f, TiledNoise(u, v, 4, 4, 62)) * 0.12f;
    const float c = 0.78f + ridge * 0.14f + streak;
    // Rust takes most from blue and least from red, which turns the grey brown: at its full 0.12
    // it removes 0.024, 0.072 and 0.12.
    return {c - rust * 0.2f, c - rust * 0.6f, c - rust, 1};
}

// Red splatter that grows in from the screen's edges; reach 0..1 is how far.
std::shared_ptr<Texture> BloodScreen(float reach, float seed) {
    return Paint(256, 144, [=](float u, float v) {
        const float edge = std::min({u, 1 - u, v, 1 - v}) * 2;  // 0 at the border, 1 in the middle
        const float n = TiledNoise(u, v, 4, 4, seed) * 0.35f;
        // The noise makes the front ragged and reach moves it inward: opacity falls off between
        // 0.12 and 0.47 at a reach of 0.35, and between 0.33 and 0.68 at 0.95.
        const float a = 1 - Smooth(reach * 0.35f, reach * 0.35f + 0.35f, edge + n);
        const float darkness = 0.55f + 0.45f * (0.5f + 0.5f * TiledNoise(u, v, 8, 2, seed + 3));
        return Color{0.55f * darkness, 0.02f, 0.02f, a * 0.92f};
    });
}

}  // namespace

std::vector<std::pair<std::string, Texture::Maker>> GeneratedTextureMakers() {
    return {
        {"White",
         [] {
             return Texture::Solid({1, 1, 1, 1});
         }},
        {"ParticleSoft",
         [] {
             return Paint(64, 64, [](float u, float v) {
                 // Without the min the corners would light up again, as the squared falloff rises
                 // beyond r = 1 and is back at 1 for r = 1.41.
                 const float r = std::min(Radius(u, v), 1.0f);
                 return Color{1, 1, 1, (1 - r * r) * (1 - r * r)};
             });
         }},
        {"Smoke",
         [] {
             return Paint(64, 64, [](float u, float v) {
                 const float r = Radius(u, v);
                 const float n = 0.5f + 0.5f * TiledNoise(u, v, 4, 3, 11);
                 // Noise shifts the rim by up to about a quarter of the radius and also thins the
                 // inside, so the puff is neither round nor even.
                 const float a = (1 - Smooth(0.35f, 1.0f, r + (n - 0.5f) * 0.5f)) * (0.55f + 0.45f * n);
                 return Color{0.85f + 0.15f * n, 0.85f + 0.15f * n, 0.85f + 0.15f * n, a};
             });
         }},
        {"Flash",
         [] {
             return Paint(64, 64, [](float u, float v) {
                 const float r = Radius(u, v);
                 const float angle = std::atan2(v - 0.5f, u - 0.5f);
                 // The absolute cosine of three times the angle peaks every 60 degrees, giving six
                 // rays; the eighth power narrows them.
                 const float rays = std::pow(std::abs(std::cos(angle * 3)), 8.0f);
                 const float core = 1 - Smooth(0.0f, 0.45f, r);
                 const float a = std::clamp(core + rays * (1 - Smooth(0.2f, 1.0f, r)) * 0.8f, 0.0f, 1.0f);
                 return Color{1, 0.9f - 0.3f * r, 0.6f - 0.5f * r, a};
             });
         }},
        {"Tracer",
         [] {
             // u runs from the tail (0) to the head (1), v across.
             return Paint(64, 8, [](float u, float v) {
                 const float across = 1 - std::abs(v - 0.5f) * 2;
                 // Squaring u fades the tail quickly, to a quarter halfway along. Across, the
                 // middle fifth is at full strength.
                 return Color{1, 1, 1, u * u * Smooth(0.0f, 0.8f, across)};
             });
         }},
        {"BulletHole",
         [] {
             return Paint(32, 32, [](float u, float v) {
                 const float r = Radius(u, v) + TiledNoise(u, v, 4, 2, 5) * 0.12f;
                 const float hole = 1 - Smooth(0.22f, 0.3f, r);
                 // A fainter ring around the hole, at most 0.55 opaque; the larger of the two
                 // alphas counts, so the hole stays solid.
                 const float rim = (1 - Smooth(0.3f, 0.95f, r)) * 0.55f;
                 const float shade = 1 - hole * 0.7f;
                 return Color{shade, shade, shade, std::max(hole, rim)};
             });
         }},
        {"Scorch",
         [] {
             // A ragged dark blot, darkest in the middle, streaked outward.
             return Paint(128, 128, [](float u, float v) {
                 const float angle = std::atan2(v - 0.5f, u - 0.5f);
                 // A whole number of waves, nine, lets the streaks join up where atan2 jumps from
                 // pi to -pi.
                 const float streaks = 0.12f * std::sin(angle * 9 + TiledNoise(u, v, 3, 2, 71) * 4);
                 const float r = Radius(u, v) + TiledNoise(u, v, 6, 3, 72) * 0.22f + streaks;
                 const float a = 1 - Smooth(0.3f, 0.95f, r);
                 const float c = 0.25f + 0.5f * Smooth(0.0f, 0.9f, r);
                 return Color{c, c * 0.95f, c * 0.9f, a};
             });
         }},
        {"Debris",
         [] {
             // A jagged chip, lit from above: splinters, stones and shrapnel.
             return Paint(32, 32, [](float u, float v) {
                 const float r = Radius(u, v) + TiledNoise(u, v, 3, 2, 81) * 0.45f;
                 const float a = 1 - Smooth(0.45f, 0.55f, r);
                 const float c = 0.65f + 0.35f * (1 - v);
                 return Color{c, c, c, a};
             });
         }},
        {"Vignette",
         [] {
             // Clear in the middle, growing to opaque toward the edges and corners.
             return Paint(128, 72, [](float u, float v) {
                 // The factor brings the corners' 1.41 down to 1, so only they come close to
                 // opaque; the middle of a side gets about 0.57.
                 const float r = Radius(u, v) * 0.7071f;
                 return Color{1, 1, 1, Smooth(0.35f, 1.0f, r)};
             });
         }},
        {"Arrow",
         [] {
             // An arrowhead pointing up (toward v = 0), with a notch cut into its base.
             return Paint(64, 64, [](float u, float v) {
                 const float side = std::abs(u - 0.5f);
                 const float top = 0.08f + 1.5f * side;
                 const float base = 0.62f + 0.55f * side;
                 const float e = 0.03f;
                 // The product keeps what lies below the slanted top edge, above the notched base
                 // and within 0.46 of the centre line, each border softened over 0.06. The two
                 // slants would meet only at 0.57 from the centre, so the last factor is what ends
                 // the wings.
                 const float a = Smooth(-e, e, v - top) * Smooth(-e, e, base - v) * Smooth(-e, e, 0.46f - side);
                 return Color{1, 1, 1, a};
             });
         }},
        {"BloodScreenLow", [] { return BloodScreen(0.35f, 21); }},
        {"BloodScreenMedium", [] { return BloodScreen(0.6f, 22); }},
        {"BloodScreenHigh", [] { return BloodScreen(0.95f, 23); }},
        {"Concrete", [] { return Surface(Concrete); }},
        {"Paving", [] { return Surface(Paving); }},
        {"Brick", [] { return Surface(Brick); }},
        {"Plaster", [] { return Surface(Plaster); }},
        {"Wood", [] { return Surface(Wood); }},
        {"Metal", [] { return Surface(Metal); }},
        {"Grass",
         [] {
             return Ground({0.42f, 0.62f, 0.26f, 1}, {0.26f, 0.44f, 0.16f, 1}, 4, 1, 0.5f);
         }},
        {"Rock",
         [] {
             return Ground({0.58f, 0.56f, 0.53f, 1}, {0.36f, 0.34f, 0.33f, 1}, 8, 2, 0.3f);
         }},
        {"Sand",
         [] {
             return Ground({0.86f, 0.78f, 0.58f, 1}, {0.74f, 0.66f, 0.46f, 1}, 4, 3, 0.6f);
         }},
        // Grey around the middle, for multiplying into the terrain: red holds a fine grain that
        // gives the ground texture close up, green a broad mottle that breaks up the layers'
        // repeats far off. Mipmaps fade both toward the middle grey, so nothing shimmers.
        {"TerrainDetail",
         [] {
             return Paint(
                 128, 128,
                 [](float u, float v) {
                     // Both noises are moved from -1..1 to 0..1, which puts their middle at 0.5.
                     const float fine = 0.5f + 0.5f * TiledNoise(u, v, 16, 3, 11);
                     const float broad = 0.5f + 0.5f * TiledNoise(u, v, 3, 3, 12);
                     return Color{fine, broad, 0.5f, 1};
                 },
                 TextureWrap::Repeat);
         }},
        {"Dirt",
         [] {
             return Ground({0.52f, 0.40f, 0.27f, 1}, {0.36f, 0.27f, 0.18f, 1}, 6, 4, 0.5f);
         }},
    };
}

}  // namespace engine
