/*
 * Draws a round map centred on the viewer and turned so that its facing points up. CollectBlips
 * projects world markers on the ground plane into canvas units around the map's centre, dropping
 * those out of range or pinning them to the rim. Draw scales the results to screen pixels and
 * builds one triangle list from back to front: disc, range ring, wedge, rim, blips, viewer arrow.
 * The const methods refill member buffers on each call, so they must not run at the same time on
 * one map.
 */
#include "platform/minimap/Minimap.h"

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

#include <glm/glm.hpp>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tf {
namespace {

using engine::Color;
using engine::Vector2;
using engine::Vertex2D;

constexpr int kDiscSegments = 48;
constexpr int kDotSegments = 10;
constexpr float kRimWidth = 1.5f;     // canvas units
constexpr float kViewHalfAngle = 35;  // degrees either side of the facing, the wedge drawn ahead

// Multiplies the alpha instead of replacing it, so a colour at 0.8 faded by 0.5 ends at 0.4.
Color Faded(Color c, float alpha) {
    c.a *= alpha;
    return c;
}

void Triangle(std::vector<Vertex2D>& out, Vector2 a, Vector2 b, Vector2 c, const Color& color) {
    out.push_back({a, {0, 0}, color});
    out.push_back({b, {0, 0}, color});
    out.push_back({c, {0, 0}, color});
}

// The turn is a fraction of a full circle: 0 lies to the right of the centre and 0.25 below it, as
// y grows downward here.
Vector2 OnCircle(Vector2 centre, float r, float turn) {
    const float a = turn * 2 * std::numbers::pi_v<float>;
    return centre + Vector2(std::cos(a), std::sin(a)) * r;
}

void Disc(std::vector<Vertex2D>& out, Vector2 centre, float r, int segments, const Color& color) {
    for (int i = 0; i < segments; ++i)
        Triangle(out, centre, OnCircle(centre, r, float(i) / float(segments)),
                 OnCircle(centre, r, float(i + 1) / float(segments)), color);
}

// Each segment is a four-cornered strip between the two radii, split into two triangles along the
// edge from a to c.
void Ring(std::vector<Vertex2D>& out, Vector2 centre, float inner, float outer, const Color& color) {
    for (int i = 0; i < kDiscSegments; ++i) {
        const float t0 = float(i) / kDiscSegments, t1 = float(i + 1) / kDiscSegments;
        const Vector2 a = OnCircle(centre, inner, t0), b = OnCircle(centre, outer, t0);
        const Vector2 c = OnCircle(centre, outer, t1), d = OnCircle(centre, inner, t1);
        Triangle(out, a, b, c, color);
        Triangle(out, a, c, d, color);
    }
}

void Shape(std::vector<Vertex2D>& out, MinimapShape shape, Vector2 at, float half, const Color& color) {
    switch (shape) {
        case MinimapShape::Dot: Disc(out, at, half, kDotSegments, color); break;
        case MinimapShape::Square:
            Triangle(out, at + Vector2(-half, -half), at + Vector2(half, -half), at + Vector2(half, half), color);
            Triangle(out, at + Vector2(-half, -half), at + Vector2(half, half), at + Vector2(-half, half), color);
            break;
        case MinimapShape::Diamond: {
            // Stretches the diamond so it does not look smaller than the other shapes: half = 4
            // puts the tips 5.2 away, an area of about 54 against 64 for the square.
            const float r = half * 1.3f;
            Triangle(out, at + Vector2(0, -r), at + Vector2(r, 0), at + Vector2(0, r), color);
            Triangle(out, at + Vector2(0, -r), at + Vector2(0, r), at + Vector2(-r, 0), color);
            break;
        }
    }
}

}  // namespace

// In canvas units; the shorter side decides, so a 200 by 120 rect gives 60.
float Minimap::MapRadius() const {
    const engine::Rect r = rectTransform().rect();
    return std::min(r.width, r.height) * 0.5f;
}

std::vector<MinimapBlip> Minimap::Blips(double now) const {
    std::vector<MinimapBlip> out;
    CollectBlips(now, out);
    return out;
}

void Minimap::CollectBlips(double now, std::vector<MinimapBlip>& out) const {
    // Cleared before the early return, so a map without a viewer or with no positive range yields
    // an empty list, not the last one.
    out.clear();
    const engine::Transform* eye = viewer.Get();
    if (!eye || radius <= 0) return;
    const engine::Vector3 centre = eye->position();
    const engine::Vector3 f = eye->forward();
    Vector2 up{f.x, f.z};
    const float len = glm::length(up);
    // Looking straight up or down leaves almost no ground direction to normalise, so the map then
    // falls back to +z as up.
    up = len > 1e-4f ? up / len : Vector2(0, 1);
    const Vector2 right{up.y, -up.x};
    const float mapRadius = MapRadius();
    const float scale = mapRadius / radius;
    MinimapMarker::In(world(), markers_);
    for (const MinimapMarker* marker : markers_) {
        const float shown = marker->Visibility(now);
        if (shown <= 0) continue;
        const engine::Vector3 p = marker->transform().position();
        const Vector2 d{p.x - centre.x, p.z - centre.z};
        // The dot products turn the world offset into the viewer's right and forward, and the
        // minus puts forward at the top. With a map radius of 60 showing a range of 30, the scale
        // is 2, and a marker 10 ahead lands at (0, -20).
        Vector2 local = Vector2(glm::dot(d, right), -glm::dot(d, up)) * scale;
        // The marker's own size stays inside the rim.
        const float limit = std::max(mapRadius - marker->size * 0.5f, 0.0f);
        const float distance = glm::length(local);
        bool onRim = false;
        if (distance > limit) {
            if (!marker->pinToEdge) continue;
            // With a map radius of 60 and a size of 8 the limit is 56, so a pinned marker at (0,
            // -120) moves to (0, -56), keeping its direction. The test avoids dividing by a
            // distance near zero, possible when the marker is as large as the map.
            local = distance > 1e-4f ? local * (limit / distance) : local;
            onRim = true;
        }
        out.push_back({local, marker->shape, Faded(marker->color, shown), marker->size, onRim});
    }
}

void Minimap::Draw() const {
    const auto corners = rectTransform().GetScreenCorners();
    const float width = rectTransform().rect().width;
    if (width <= 0) return;
    // A map 200 units wide that covers 400 pixels gives 2. The width test above keeps this from
    // dividing by zero.
    const float px = glm::length(corners[1] - corners[0]) / width;  // screen pixels per canvas unit
    const Vector2 centre = (corners[0] + corners[2]) * 0.5f;
    const float r = MapRadius() * px;
    // Goes into the colour of each shape below, so the whole map fades together.
    const float alpha = drawColor().a;

    vertices_.clear();
    Disc(vertices_, centre, r, kDiscSegments, Faded(background, alpha));
    // Range rings and the view wedge help to judge distance and facing at a glance.
    Ring(vertices_, centre, r * 0.5f - 0.5f * px, r * 0.5f + 0.5f * px, Faded(rimColor, alpha * 0.35f));
    // The wedge needs no rotation, because the blips are already turned to put the facing at the
    // top.
    const float wedge = kViewHalfAngle * std::numbers::pi_v<float> / 180;
    const Vector2 left = centre + Vector2(-std::sin(wedge), -std::cos(wedge)) * r * 0.95f;
    const Vector2 right = centre + Vector2(std::sin(wedge), -std::cos(wedge)) * r * 0.95f;
    Triangle(vertices_, centre, left, right, Faded(viewerColor, alpha * 0.12f));
    Ring(vertices_, centre, r - kRimWidth * px, r, Faded(rimColor, alpha));

    CollectBlips(engine::Time::timeAsDouble(), blips_);
    for (const MinimapBlip& blip : blips_) {
        // Blips come in canvas units relative to the centre, so both position and size are scaled
        // here.
        const Vector2 at = centre + blip.position * px;
        const float half = blip.size * 0.5f * px;
        // A dark outline keeps markers readable over the light wedge and on each other.
        Shape(vertices_, blip.shape, at, half + px, Faded({0, 0, 0, 0.7f}, alpha * blip.color.a));
        Shape(vertices_, blip.shape, at, half, Faded(blip.color, alpha));
    }
    // The viewer: an arrow pointing the way it looks.
    const float s = 6 * px;
    // The arrow is two mirrored triangles that share the line from the tip to a notch in the base.
    Triangle(vertices_, centre + Vector2(0, -s * 1.3f), centre + Vector2(s, s), centre + Vector2(0, s * 0.4f),
             Faded(viewerColor, alpha));
    Triangle(vertices_, centre + Vector2(0, -s * 1.3f), centre + Vector2(0, s * 0.4f), centre + Vector2(-s, s),
             Faded(viewerColor, alpha));
    engine::Draw2D::Triangles(vertices_);
}

}  // namespace tf
