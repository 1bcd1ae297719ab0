/*
 * Draws a side view of each weapon out of the boxes in the player template. Draw loads the
 * template once and finds each weapon's object and its Model, ModelParts turns the MeshRenderer
 * boxes into corner points, and Picture projects them, scales them to fit and paints them back to
 * front as flat hulls. Trouble is collected in errors instead of stopping the run: an unreadable
 * template gives no pictures, and a weapon without parts is skipped.
 */
#include "ui/WeaponPictures.h"

#include "engine/math/Rotation.h"
#include "ui/VectorPicture.h"

#include <fmt/format.h>
#include <algorithm>
#include <array>

namespace tf {

using engine::Json;
using engine::Vector2;
using engine::Vector3;

namespace {

// Twice as wide as high, so in VectorPicture's units the drawing area is 2 by 1.
constexpr int kWidth = 256, kHeight = 128;
constexpr float kMargin = 0.06f;  // of the picture's height, on every side

struct Part {
    std::vector<Vector3> corners;  // in the model's frame
    engine::Color color;
};

// Depth-first, testing an object before its children, so the first match in document order wins.
// The result points into the given Json and lasts only as long as it does.
const Json* FindObject(const Json& object, std::string_view name) {
    if (object.is_object() && object.value("name", std::string{}) == name) return &object;
    if (!object.is_object() || !object.contains("children")) return nullptr;
    for (const Json& child : object["children"])
        if (const Json* found = FindObject(child, name)) return found;
    return nullptr;
}

Vector3 Vec(const Json& object, const char* key, Vector3 fallback) {
    if (!object.contains(key) || !object[key].is_array() || object[key].size() < 3) return fallback;
    const Json& v = object[key];
    return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
}

std::vector<Part> ModelParts(const Json& model) {
    std::vector<Part> parts;
    if (!model.contains("children")) return parts;
    // Only direct children of the model are read, so their positions and rotations are already in
    // the model's frame.
    for (const Json& child : model["children"]) {
        if (!child.contains("components")) continue;
        for (const Json& c : child["components"]) {
            if (c.value("type", std::string{}) != "MeshRenderer" || !c.contains("size")) continue;
            const Vector3 half = Vec(c, "size", {0, 0, 0}) * 0.5f;
            const Vector3 at = Vec(child, "position", {0, 0, 0});
            const auto turn = engine::Euler(Vec(child, "rotation", {0, 0, 0}));
            Part part;
            for (int i = 0; i < 8; ++i) {
                // The three low bits of i pick the signs: 5 is binary 101, giving +x, -y, +z.
                const Vector3 corner{(i & 1) ? half.x : -half.x, (i & 2) ? half.y : -half.y,
                                     (i & 4) ? half.z : -half.z};
                part.corners.push_back(at + turn * corner);
            }
            // The const reference keeps the returned temporary alive to the end of the block; a
            // part without a colour is opaque mid grey.
            const Json& rgb = c.value("color", Json::array({0.5, 0.5, 0.5, 1}));
            part.color = {rgb[0].get<float>(), rgb[1].get<float>(), rgb[2].get<float>(),
                          rgb.size() > 3 ? rgb[3].get<float>() : 1.0f};
            parts.push_back(std::move(part));
        }
    }
    return parts;
}

// The outline of points in the plane, counter-clockwise (Andrew's monotone chain).
std::vector<Vector2> Hull(std::vector<Vector2> p) {
    std::sort(p.begin(), p.end(), [](Vector2 a, Vector2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    auto cross = [](Vector2 o, Vector2 a, Vector2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); };
    std::vector<Vector2> h(2 * p.size());
    std::size_t k = 0;
    // Left to right along one side. The <= also drops collinear and repeated points, such as the
    // pairs a box's eight corners fall into when seen square on.
    for (std::size_t i = 0; i < p.size(); ++i) {
        while (k >= 2 && cross(h[k - 2], h[k - 1], p[i]) <= 0) --k;
        h[k++] = p[i];
    }
    // Back along the other side; t keeps the pops from eating into the first chain.
    for (std::size_t i = p.size() - 1, t = k + 1; i-- > 0;) {
        while (k >= t && cross(h[k - 2], h[k - 1], p[i]) <= 0) --k;
        h[k++] = p[i];
    }
    // The walk ends on its starting point, which is cut off.
    h.resize(k > 1 ? k - 1 : k);
    return h;
}

std::shared_ptr<engine::Texture> Picture(const std::vector<Part>& parts, const std::string& name) {
    // Seen from the right: the barrel (+z) points right, up is up; parts nearer the eye (+x) last.
    Vector2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
    for (const Part& part : parts)
        for (const Vector3& c : part.corners) {
            lo = {std::min(lo.x, c.z), std::min(lo.y, c.y)};
            hi = {std::max(hi.x, c.z), std::max(hi.y, c.y)};
        }
    const float aspect = static_cast<float>(kWidth) / kHeight;
    const Vector2 extent = hi - lo;
    // The tighter direction decides: a model 0.8 long and 0.2 high gets min(1.88 / 0.8, 0.88 /
    // 0.2) = 2.35, is drawn 1.88 by 0.47, and is centred by offset (0.06, 0.265).
    const float scale =
        std::min((aspect - 2 * kMargin) / std::max(extent.x, 1e-6f), (1 - 2 * kMargin) / std::max(extent.y, 1e-6f));
    const Vector2 offset{(aspect - extent.x * scale) * 0.5f, (1 - extent.y * scale) * 0.5f};
    std::vector<const Part*> order;
    for (const Part& part : parts) order.push_back(&part);
    // Each part has eight corners, so the sum of x sorts like the mean.
    auto depth = [](const Part* p) {
        float x = 0;
        for (const Vector3& c : p->corners) x += c.x;
        return x;
    };
    std::stable_sort(order.begin(), order.end(), [&](const Part* a, const Part* b) { return depth(a) < depth(b); });

    VectorPicture picture(kWidth, kHeight);
    for (const Part* part : order) {
        std::vector<Vector2> flat;
        // Model y grows upwards and picture y downwards, so hi.y lands at the top.
        for (const Vector3& c : part->corners)
            flat.push_back({offset.x + (c.z - lo.x) * scale, offset.y + (hi.y - c.y) * scale});
        const std::vector<Vector2> outline = Hull(std::move(flat));
        PictureArea area;
        area.min = area.max = outline.front();
        for (const Vector2& v : outline) area.min = glm::min(area.min, v), area.max = glm::max(area.max, v);
        const engine::Color edge{part->color.r * 0.6f, part->color.g * 0.6f, part->color.b * 0.6f, 1};
        picture.Fill([&](Vector2 p) { return sdf::Polygon(p, outline); }, part->color, area);
        // The ring reaches 0.006 * 128, about 0.77 pixel, beyond the outline, which is why the
        // extra pixel Fill visits around area matters.
        picture.Fill([&](Vector2 p) { return sdf::Ring(sdf::Polygon(p, outline), 0.006f); }, edge, area);
    }
    return picture.ToTexture(name);
}

}  // namespace

WeaponPictures WeaponPictures::Draw(const engine::ContentLibrary& content, const std::vector<WeaponStats>& weapons,
                                    std::string_view playerTemplate) {
    WeaponPictures out;
    const std::string file = fmt::format("templates/{}.json", playerTemplate);
    std::string error;
    const std::optional<Json> json = content.ReadJson(file, &error);
    if (!json) {
        out.errors.push_back(fmt::format("{}: {}", file, error));
        return out;
    }
    for (const WeaponStats& weapon : weapons) {
        const Json* object = FindObject(*json, weapon.weaponName);
        // Searched from the weapon's own object down, so another weapon's Model elsewhere in the
        // template is not picked up.
        const Json* model = object ? FindObject(*object, "Model") : nullptr;
        const std::vector<Part> parts = model ? ModelParts(*model) : std::vector<Part>{};
        if (parts.empty()) {
            out.errors.push_back(fmt::format("{}: weapon \"{}\" has no model to draw", file, weapon.weaponName));
            continue;
        }
        // Skipped weapons leave no gap, so pictures and weapons need not share indexes; the
        // texture's name identifies the weapon.
        out.pictures.push_back(Picture(parts, weapon.weaponName));
    }
    return out;
}

}  // namespace tf
