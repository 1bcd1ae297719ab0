/*
 * Paints the popup's pictures in code and registers them as generated textures under fixed names:
 * an icon and a landscape for each palette, and one close button. Paint walks the pixels and asks
 * a shading function for each colour; Icon, Shot and Close are those functions. They work in pixel
 * coordinates with y growing from the first row.
 */
#include "ui/PopupPictures.h"

#include "engine/render/Texture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>

namespace tf {

namespace {

using engine::Color;

// Builds the rows in order, four bytes per pixel as red, green, blue, alpha; a 96 by 96 icon takes
// 36864 bytes.
std::shared_ptr<engine::Texture> Paint(const std::string& name, int width, int height,
                                       const std::function<Color(float x, float y)>& shade) {
    std::vector<std::uint8_t> pixels;
    pixels.reserve(static_cast<std::size_t>(width * height * 4));
    // Clamps and then rounds to the nearest byte: 0.5 becomes 128 and anything above 1 becomes
    // 255.
    auto byte = [](float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Samples at pixel centres, so the first pixel is at 0.5, 0.5 and shapes stay
            // symmetric about the middle.
            const Color c = shade(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
            pixels.insert(pixels.end(), {byte(c.r), byte(c.g), byte(c.b), byte(c.a)});
        }
    return engine::Texture::FromPixels(width, height, std::move(pixels), name);
}

// Blends from a at t = 0 to b at t = 1, alpha included. t is not clamped, so callers keep it in
// that range.
Color Mix(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Coverage of a shape's edge at signed distance d (negative inside), over about a pixel.
float Edge(float d) { return std::clamp(0.5f - d, 0.0f, 1.0f); }

struct Palette {
    Color tile, emblem, sky, ground;
};

// The position is the game number: it picks the emblem in Icon, shifts the hills and sun in Shot
// and ends the texture names.
constexpr std::array<Palette, 3> kGames{{
    {{0.10f, 0.45f, 0.50f, 1}, {0.95f, 0.85f, 0.35f, 1}, {0.55f, 0.75f, 0.90f, 1}, {0.20f, 0.40f, 0.25f, 1}},
    {{0.60f, 0.35f, 0.10f, 1}, {0.98f, 0.95f, 0.90f, 1}, {0.90f, 0.65f, 0.45f, 1}, {0.45f, 0.35f, 0.25f, 1}},
    {{0.55f, 0.12f, 0.18f, 1}, {0.95f, 0.95f, 0.95f, 1}, {0.30f, 0.30f, 0.45f, 1}, {0.15f, 0.18f, 0.22f, 1}},
}};

// A rounded tile with the game's emblem: a chevron, a star-like cross or a ring.
Color Icon(const Palette& p, int game, float x, float y) {
    const float half = 48, radius = 16;
    // How far the point lies beyond the inner square of half-width 32, per axis. At the corner
    // pixel both are 15.5, so outside is about 5.9 and the pixel is transparent; at mid-edge
    // outside is -0.5 and it is opaque.
    const float qx = std::max(std::abs(x - half) - (half - radius), 0.0f);
    const float qy = std::max(std::abs(y - half) - (half - radius), 0.0f);
    const float outside = std::hypot(qx, qy) - radius;
    // Rescales the tile to -1 to 1 about its centre, so emblem sizes are fractions of half the
    // tile.
    const float u = (x - half) / half, v = (y - half) / half;
    bool emblem = false;
    if (game == 0) emblem = std::abs(v + 0.1f - std::abs(u) * 0.8f) < 0.16f && std::abs(u) < 0.6f;
    if (game == 1)
        emblem = (std::abs(u) < 0.12f || std::abs(v) < 0.12f || std::abs(u - v) < 0.12f || std::abs(u + v) < 0.12f) &&
                 std::hypot(u, v) < 0.6f;
    if (game == 2) emblem = std::abs(std::hypot(u, v) - 0.42f) < 0.1f;
    // The tile darkens below the middle, by up to about 35 percent at the last row.
    Color c = emblem ? p.emblem : Mix(p.tile, Color{0, 0, 0, 1}, std::max(0.0f, v) * 0.35f);
    c.a = Edge(outside);
    return c;
}

// A landscape: sky over hills, with a low sun.
Color Shot(const Palette& p, int game, float x, float y, float width, float height) {
    // The hill line waves between 0.54 and 0.70 of the height, and the game number shifts its
    // phase.
    const float hill = height * (0.62f + 0.08f * std::sin(x / width * 6.0f + static_cast<float>(game)));
    if (y > hill) return Mix(p.ground, Color{0, 0, 0, 1}, (y - hill) / height);
    // The sun stands at a quarter, half or three quarters of the width for games 0, 1 and 2. Its
    // lower rim is at 0.4 of the height, so the hills never cover it.
    const float sunX = width * (0.25f + 0.25f * static_cast<float>(game)), sunY = height * 0.3f;
    if (std::hypot(x - sunX, y - sunY) < height * 0.1f) return {1, 0.95f, 0.8f, 1};
    return Mix(p.sky, Color{1, 1, 1, 1}, y / hill * 0.5f);
}

// A red disc with a white cross.
Color Close(float x, float y) {
    const float c = 22, radius = 20;
    const float d = std::hypot(x - c, y - c) - radius;
    // Sums and differences of the offsets measure along the diagonals, so the arms of the cross
    // run corner to corner. The limit of 12 keeps them well inside the disc of radius 20.
    const float u = (x - c) + (y - c), v = (x - c) - (y - c);
    const bool cross = (std::abs(u) < 4 || std::abs(v) < 4) && std::hypot(x - c, y - c) < 12;
    Color out = cross ? Color{1, 1, 1, 1} : Color{0.75f, 0.14f, 0.14f, 1};
    out.a = Edge(d);
    return out;
}

}  // namespace

void RegisterPopupPictures() {
    for (int i = 0; i < static_cast<int>(kGames.size()); ++i) {
        const Palette& p = kGames[static_cast<std::size_t>(i)];
        const std::string icon = "PopupIcon" + std::to_string(i);
        const std::string shot = "PopupShot" + std::to_string(i);
        // The painter captures copies of the name, index and palette, so it does not depend on the
        // loop's locals when it runs.
        engine::Texture::RegisterGenerated(
            icon, [=] { return Paint(icon, 96, 96, [&](float x, float y) { return Icon(p, i, x, y); }); });
        engine::Texture::RegisterGenerated(
            shot, [=] { return Paint(shot, 384, 176, [&](float x, float y) { return Shot(p, i, x, y, 384, 176); }); });
    }
    engine::Texture::RegisterGenerated("PopupClose", [] { return Paint("PopupClose", 44, 44, Close); });
}

}  // namespace tf
