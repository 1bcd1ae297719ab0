#include "services/PromoPictures.h"

#include "engine/render/Texture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>

namespace tf {

namespace {

struct Rgba {
    std::uint8_t r, g, b, a;
};

std::shared_ptr<engine::Texture> Paint(const char* name, int width, int height,
                                       const std::function<Rgba(float x, float y)>& shade) {
    std::vector<std::uint8_t> pixels;
    pixels.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const Rgba c = shade(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
            pixels.insert(pixels.end(), {c.r, c.g, c.b, c.a});
        }
    }
    return engine::Texture::FromPixels(width, height, std::move(pixels), name);
}

// Coverage of a shape edge at signed distance d (negative inside), over about one pixel.
std::uint8_t Edge(float d) { return static_cast<std::uint8_t>(std::clamp(0.5f - d, 0.0f, 1.0f) * 255.0f); }

// A rounded navy tile with a light frame and a "play" arrow.
Rgba Icon(float x, float y) {
    const float half = 30, radius = 10;
    const float qx = std::max(std::abs(x - half) - (half - radius), 0.0f);
    const float qy = std::max(std::abs(y - half) - (half - radius), 0.0f);
    const float outside = std::hypot(qx, qy) - radius;
    if (outside > 1) return {0, 0, 0, 0};
    const bool frame = outside > -3;
    // The arrow: x from 22 to 42, its tip at mid-height.
    const bool arrow = x > 22 && x < 42 && std::abs(y - half) < (42 - x) * 0.55f;
    if (frame) return {235, 240, 245, Edge(outside)};
    if (arrow) return {250, 250, 250, 255};
    return {28, 58, 104, Edge(outside)};
}

// A red disc with a white cross.
Rgba Close(float x, float y) {
    const float cx = 22.5f, cy = 23, radius = 21;
    const float d = std::hypot(x - cx, y - cy) - radius;
    if (d > 1) return {0, 0, 0, 0};
    const float u = (x - cx) + (y - cy), v = (x - cx) - (y - cy);
    const bool cross = (std::abs(u) < 4 || std::abs(v) < 4) && std::hypot(x - cx, y - cy) < 12;
    if (cross) return {255, 255, 255, 255};
    return {190, 36, 36, Edge(d)};
}

}  // namespace

void RegisterPromoPictures() {
    engine::Texture::RegisterGenerated("PromoIcon", [] { return Paint("PromoIcon", 60, 60, Icon); });
    engine::Texture::RegisterGenerated("PromoClose", [] { return Paint("PromoClose", 45, 46, Close); });
}

}  // namespace tf
