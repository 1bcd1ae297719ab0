/*
 * Rasterises shapes into a float RGBA buffer and turns the buffer into an 8-bit texture. Each Fill
 * walks the pixels of its area, asks the shape for a distance at the pixel centre, converts that
 * to coverage and blends the paint over what is there, so the order of Fill calls is the stacking
 * order. The sdf functions supply the distances; Star only builds corners and leaves the rest to
 * Polygon.
 */
#include "ui/VectorPicture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace tf {

using engine::Color;
using engine::Vector2;

VectorPicture::VectorPicture(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width * height), Color{1, 1, 1, 0}) {}

void VectorPicture::Fill(const Shape& shape, const Color& color, PictureArea within) {
    Fill(
        shape, [&color](Vector2) { return color; }, within);
}

void VectorPicture::Fill(const Shape& shape, const Paint& paint, PictureArea within) {
    const float unit = static_cast<float>(height_);
    // One pixel beyond the area, for the antialiased edge.
    auto first = [unit](float v, int size) {
        // Clamping comes before the cast because the default area of 1e9 times the height would
        // not fit an int; it becomes the whole picture.
        return static_cast<int>(std::clamp(std::floor(v * unit) - 1, 0.0f, static_cast<float>(size)));
    };
    auto last = [unit](float v, int size) {
        return static_cast<int>(std::clamp(std::ceil(v * unit) + 1, 0.0f, static_cast<float>(size)));
    };
    const int x0 = first(within.min.x, width_), x1 = last(within.max.x, width_);
    const int y0 = first(within.min.y, height_), y1 = last(within.max.y, height_);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            // Both axes divide by the height, so a pixel is square in shape units; in a 256 by 128
            // picture the last centre in x is 255.5 / 128, about 1.996.
            const Vector2 p{(static_cast<float>(x) + 0.5f) / unit, (static_cast<float>(y) + 0.5f) / unit};
            Color& d = pixels_[static_cast<std::size_t>(y * width_ + x)];
            // A centre right on the edge gets 0.5; half a pixel inside gets 1 and half a pixel
            // outside gets 0.
            const float coverage = std::clamp(0.5f - shape(p) * unit, 0.0f, 1.0f);
            const Color s = paint(p);
            const float a = s.a * coverage;
            // Before anything covers a pixel it takes the first layer's colour, so that the
            // filtered edges of the picture fade out in that colour rather than in black.
            if (!painted_ || (d.a <= 0 && a <= 0)) {
                d = {s.r, s.g, s.b, a};
                continue;
            }
            // Source-over with straight alpha: 0.5 over 0.5 gives 0.75, and the new colour weighs
            // 0.5 / 0.75, two thirds.
            const float out = a + d.a * (1 - a);
            if (out <= 0) continue;
            auto mix = [&](float sc, float dc) { return (sc * a + dc * d.a * (1 - a)) / out; };
            d = {mix(s.r, d.r), mix(s.g, d.g), mix(s.b, d.b), out};
        }
    painted_ = true;
}

std::shared_ptr<engine::Texture> VectorPicture::ToTexture(std::string name) const {
    std::vector<std::uint8_t> rgba;
    rgba.reserve(pixels_.size() * 4);
    auto byte = [](float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    for (const Color& c : pixels_) rgba.insert(rgba.end(), {byte(c.r), byte(c.g), byte(c.b), byte(c.a)});
    return engine::Texture::FromPixels(width_, height_, std::move(rgba), std::move(name));
}

namespace sdf {

namespace {
float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
float Length(Vector2 v) { return std::sqrt(Dot(v, v)); }
}  // namespace

float Circle(Vector2 p, Vector2 centre, float radius) { return Length(p - centre) - radius; }

float Box(Vector2 p, Vector2 centre, Vector2 half, float radius) {
    // Measured from a box shrunk by radius, which is subtracted again at the end to round the
    // corners.
    const Vector2 q{std::abs(p.x - centre.x) - half.x + radius, std::abs(p.y - centre.y) - half.y + radius};
    const Vector2 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
    return Length(outside) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

float Segment(Vector2 p, Vector2 a, Vector2 b, float halfWidth) {
    const Vector2 pa = p - a, ba = b - a;
    // Place of the nearest point between a and b; the floor of 1e-12 keeps a zero-length stroke
    // from dividing by zero, leaving a dot.
    const float h = std::clamp(Dot(pa, ba) / std::max(Dot(ba, ba), 1e-12f), 0.0f, 1.0f);
    return Length(pa - ba * h) - halfWidth;
}

float Polygon(Vector2 p, const std::vector<Vector2>& v) {
    if (v.empty()) return 1e9f;
    float d = Dot(p - v[0], p - v[0]);
    float s = 1;
    for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        const Vector2 e = v[j] - v[i], w = p - v[i];
        const Vector2 b = w - e * std::clamp(Dot(w, e) / std::max(Dot(e, e), 1e-12f), 0.0f, 1.0f);
        d = std::min(d, Dot(b, b));
        // Even-odd test: s flips for every edge that a horizontal ray from p crosses. Taking one
        // end with >= and the other with < counts a shared corner once, and the corners may run
        // either way round.
        const bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
}

float Star(Vector2 p, Vector2 centre, float radius, float inner) {
    std::vector<Vector2> corners;
    constexpr float kPi = 3.14159265f;
    for (int i = 0; i < 10; ++i) {
        const float r = i % 2 == 0 ? radius : radius * inner;
        // Starts at -90 degrees, which is up because y grows downwards, and steps 36 degrees
        // between outer and inner corners.
        const float a = -kPi / 2 + static_cast<float>(i) * kPi / 5;
        corners.push_back({centre.x + r * std::cos(a), centre.y + r * std::sin(a)});
    }
    return Polygon(p, corners);
}

}  // namespace sdf

}  // namespace tf
