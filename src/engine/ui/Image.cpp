#include "engine/ui/Image.h"

#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/render/Draw2D.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// A rectangle of the element with the matching part of the picture, as two triangles.
void AddQuad(std::vector<UiVertex>& out, const Rect& r, const Rect& uv) {
    const UiVertex tl{{r.xMin(), r.yMin()}, {uv.xMin(), uv.yMin()}};
    const UiVertex tr{{r.xMax(), r.yMin()}, {uv.xMax(), uv.yMin()}};
    const UiVertex br{{r.xMax(), r.yMax()}, {uv.xMax(), uv.yMax()}};
    const UiVertex bl{{r.xMin(), r.yMax()}, {uv.xMin(), uv.yMax()}};
    out.insert(out.end(), {tl, tr, br, tl, br, bl});
}

// Direction d rotated clockwise on a y-down screen by the angle in degrees.
Vector2 Turn(Vector2 d, float degrees) {
    const float a = degrees * Deg2Rad;
    const float c = std::cos(a), s = std::sin(a);
    return {d.x * c - d.y * s, d.x * s + d.y * c};
}

// A pie of the rectangle, worked out in a square from -1 to 1 and stretched onto it.
void AddRadial(std::vector<UiVertex>& out, const Rect& r, int origin, bool clockwise, float amount) {
    static const Vector2 kStarts[4] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};
    const Vector2 start = kStarts[origin & 3];
    const float sweep = 360.0f * amount;
    const float sign = clockwise ? 1.0f : -1.0f;
    auto vertexAt = [&](Vector2 square) {
        const Vector2 uv{(square.x + 1) * 0.5f, (square.y + 1) * 0.5f};
        return UiVertex{{r.xMin() + uv.x * r.width, r.yMin() + uv.y * r.height}, uv};
    };
    auto edgePoint = [&](float degrees) {
        const Vector2 d = Turn(start, sign * degrees);
        return d / std::max(std::abs(d.x), std::abs(d.y));
    };
    // The fan's rim: the start, the square's corners passed on the way (at 45° + k·90° from
    // an edge's middle) and the end.
    std::vector<float> angles{0};
    for (float corner = 45; corner < sweep; corner += 90) angles.push_back(corner);
    angles.push_back(sweep);
    const UiVertex centre = vertexAt({0, 0});
    for (std::size_t i = 0; i + 1 < angles.size(); ++i)
        out.insert(out.end(), {centre, vertexAt(edgePoint(angles[i])), vertexAt(edgePoint(angles[i + 1]))});
}

// Nine pieces: corners of border units showing uvBorder of the picture each, edges and middle
// stretched between them. A rectangle too small for two borders shrinks them to fit.
void AddSliced(std::vector<UiVertex>& out, const Rect& r, float border, float uvBorder) {
    const float b = std::min({border, r.width * 0.5f, r.height * 0.5f});
    const float u = std::clamp(uvBorder, 0.0f, 0.5f);
    const float xs[4] = {r.xMin(), r.xMin() + b, r.xMax() - b, r.xMax()};
    const float ys[4] = {r.yMin(), r.yMin() + b, r.yMax() - b, r.yMax()};
    const float us[4] = {0, u, 1 - u, 1};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            AddQuad(out, {xs[col], ys[row], xs[col + 1] - xs[col], ys[row + 1] - ys[row]},
                    {us[col], us[row], us[col + 1] - us[col], us[row + 1] - us[row]});
}

// The largest rectangle of the picture's proportions centred in r.
Rect AspectFit(const Rect& r, const Texture* picture) {
    if (!picture || picture->width() <= 0 || picture->height() <= 0 || r.width <= 0 || r.height <= 0) return r;
    const float aspect = static_cast<float>(picture->width()) / static_cast<float>(picture->height());
    float w = r.width, h = r.width / aspect;
    if (h > r.height) {
        h = r.height;
        w = h * aspect;
    }
    return {r.x + (r.width - w) * 0.5f, r.y + (r.height - h) * 0.5f, w, h};
}

}  // namespace

std::vector<UiVertex> Image::FillGeometry() const {
    const Rect r = preserveAspect ? AspectFit(rectTransform().rect(), sprite.get()) : rectTransform().rect();
    const float f = Clamp01(fillAmount);
    std::vector<UiVertex> out;
    switch (fillMethod) {
        case FillMethod::None:
            if (sliceBorder > 0)
                AddSliced(out, r, sliceBorder, sliceUv);
            else
                AddQuad(out, r, {0, 0, 1, 1});
            break;
        case FillMethod::Horizontal:
            if (f <= 0) break;
            if (fillOrigin == Right)
                AddQuad(out, {r.xMax() - r.width * f, r.y, r.width * f, r.height}, {1 - f, 0, f, 1});
            else
                AddQuad(out, {r.x, r.y, r.width * f, r.height}, {0, 0, f, 1});
            break;
        case FillMethod::Vertical:
            if (f <= 0) break;
            if (fillOrigin == Top)
                AddQuad(out, {r.x, r.y, r.width, r.height * f}, {0, 0, 1, f});
            else
                AddQuad(out, {r.x, r.yMax() - r.height * f, r.width, r.height * f}, {0, 1 - f, 1, f});
            break;
        case FillMethod::Radial360:
            if (f <= 0) break;
            AddRadial(out, r, fillOrigin, fillClockwise, f);
            break;
    }
    return out;
}

void Image::Draw() const {
    const Color c = drawColor();
    if (c.a <= 0) return;
    if (fillMethod == FillMethod::None && sliceBorder <= 0 && !preserveAspect) {
        Draw2D::Quad(rectTransform().GetScreenCorners(), c, sprite);
        return;
    }
    const Transform& t = transform();
    std::vector<Vertex2D> vertices;
    for (const UiVertex& v : FillGeometry()) {
        const Vector3 p = t.TransformPoint({v.position.x, v.position.y, 0});
        vertices.push_back({{p.x, p.y}, v.uv, c});
    }
    if (!vertices.empty()) Draw2D::Triangles(vertices, sprite);
}

}  // namespace engine
