/*
 * Builds the legend as a tree of UI objects and paints the key, pad and mouse pictures it uses.
 * Show measures all rows first, so that the action names line up in one column, then makes a line
 * per action with its caps from left to right. LookOf picks a cap's picture, tint and width for
 * both the measuring and the drawing. The picture names it returns must be those registered by
 * RegisterLegendPictures, which therefore has to run before the first Show.
 */
#include "ui/ControlsLegend.h"

#include "engine/core/World.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/DesktopControls.h"
#include "ui/VectorPicture.h"

#include <algorithm>
#include <string>
#include <vector>

namespace tf {
namespace {

using engine::Color;
using engine::Vector2;
using Cap = DesktopControls::LegendCap;
using namespace sdf;

const Color kInk{0.10f, 0.12f, 0.16f, 1};
const Color kLit{1.0f, 0.74f, 0.24f, 1};

// The picture a cap is drawn on, its tint and the colour of the name printed on it.
struct CapLook {
    std::string sprite;
    Color tint{1, 1, 1, 1};
    Color ink{1, 1, 1, 1};
    float width;  // over the cap's height
    // False for the mouse, where the name picks the picture and isn't written on it.
    bool printed = true;
};

bool Shoulder(const std::string& name) {
    return name == "LB" || name == "RB" || name == "LT" || name == "RT" || name == "Start";
}

CapLook LookOf(const Cap& cap, int fontSize, float height) {
    switch (cap.kind) {
        case Cap::Kind::Key: {
            // Long names (Space, Shift, Esc) get wider keys, as on a keyboard.
            const float text = static_cast<float>(cap.name.size()) * static_cast<float>(fontSize) * 0.6f + 8;
            // With font size 11 and a cap height of 18, "Space" needs 5 * 11 * 0.6 + 8 = 41 units
            // and gets 2.28 heights. "W" would need 14.6, less than the height, so it stays
            // square.
            return {"LegendKey", {1, 1, 1, 1}, kInk, std::max(1.0f, text / height)};
        }
        // The name ends the picture's name: "left" gives "LegendMouseleft", and an empty name the
        // mouse with nothing lit. The 0.75 is the shape of its 48 by 64 picture.
        case Cap::Kind::Mouse: return {"LegendMouse" + cap.name, {1, 1, 1, 1}, kInk, 0.75f, false};
        case Cap::Kind::PadStick: return {"LegendPadStick", {1, 1, 1, 1}, {1, 1, 1, 1}, 1};
        case Cap::Kind::PadButton: break;
    }
    // L3 comes as a button but is drawn as the stick that is pressed.
    if (cap.name == "L3") return {"LegendPadStick", {1, 1, 1, 1}, {1, 1, 1, 1}, 1};
    if (Shoulder(cap.name)) return {"LegendPadShoulder", {1, 1, 1, 1}, {1, 1, 1, 1}, cap.name == "Start" ? 2.2f : 1.6f};
    // The face buttons in the colours pads print them in.
    const char face = cap.name.empty() ? ' ' : cap.name[0];
    // A name that starts with none of A, B or X gets the yellow. The ink is dark for Y alone, as
    // white would be hard to read on it.
    const Color tint = face == 'A'   ? Color{0.30f, 0.74f, 0.36f, 1}
                       : face == 'B' ? Color{0.88f, 0.27f, 0.24f, 1}
                       : face == 'X' ? Color{0.27f, 0.52f, 0.92f, 1}
                                     : Color{0.96f, 0.78f, 0.22f, 1};
    return {"LegendPadButton", tint, face == 'Y' ? kInk : Color{1, 1, 1, 1}, 1};
}

engine::RectTransform& Place(engine::Object& o, Vector2 position, Vector2 size) {
    auto& rect = *o.AddComponent<engine::RectTransform>();
    // The anchors meet in one point at the parent's left middle, so sizeDelta is the size itself
    // and x runs from the left edge.
    rect.anchorMin = rect.anchorMax = rect.pivot = {0, 0.5f};
    rect.sizeDelta = size;
    rect.SetAnchoredPosition(position);
    return rect;
}

engine::Text& Label(engine::Object& o, const std::string& text, int size, Color color, engine::Text::Anchor align) {
    auto& label = *o.AddComponent<engine::Text>();
    label.text = text;
    label.fontSize = size;
    label.color = color;
    label.alignment = align;
    label.wrap = false;
    label.raycastTarget = false;
    return label;
}

// The widths and the gap of 3 must stay those Show uses, or the caps would run into the action
// names. Four square keys of height 18 take 4 * (18 + 3) = 84.
float CapsWidth(const DesktopControls::LegendRow& row, int fontSize, float height) {
    float width = 0;
    for (const Cap& cap : row.caps) width += LookOf(cap, fontSize, height).width * height + 3;
    return width;
}

// Pictures, one unit the picture's height.

void Register(const std::string& name, int width, int height, std::function<void(VectorPicture&)> paint) {
    // The painter runs later than this call, so the name, size and paint function are captured by
    // copy.
    engine::Texture::RegisterGenerated(name, [=] {
        VectorPicture picture(width, height);
        paint(picture);
        return picture.ToTexture(name);
    });
}

// Blends from top to bottom colour between two heights and holds the end colours outside them.
// With 0.1 and 0.8, y 0.45 is halfway. The heights must differ, as their difference is divided by.
VectorPicture::Paint Vertical(Color top, Color bottom, float from, float to) {
    return [=](Vector2 p) {
        const float t = std::clamp((p.y - from) / (to - from), 0.0f, 1.0f);
        return Color{top.r + (bottom.r - top.r) * t, top.g + (bottom.g - top.g) * t, top.b + (bottom.b - top.b) * t,
                     top.a + (bottom.a - top.a) * t};
    };
}

void Key(VectorPicture& pic) {
    // A rim, darker below, under a lighter top face: a keycap seen from above.
    pic.Fill([](Vector2 p) { return Box(p, {0.5f, 0.5f}, {0.46f, 0.46f}, 0.14f); }, Color{0.36f, 0.38f, 0.42f, 1});
    // The face spans y 0.07 to 0.79 inside a rim from 0.04 to 0.96, which leaves 0.03 of rim above
    // and 0.17 below: the key's visible front.
    pic.Fill(
        [](Vector2 p) {
            return Box(p, {0.5f, 0.43f}, {0.39f, 0.36f}, 0.11f);
        },
        Vertical({0.98f, 0.98f, 0.99f, 1}, {0.80f, 0.82f, 0.86f, 1}, 0.1f, 0.8f));
}

void PadButton(VectorPicture& pic) {
    pic.Fill([](Vector2 p) { return Circle(p, {0.5f, 0.5f}, 0.47f); }, Color{0.16f, 0.17f, 0.2f, 1});
    // The face is painted in white and greys, so that the tint from LookOf gives it its colour and
    // keeps the shading.
    pic.Fill(
        [](Vector2 p) {
            return Circle(p, {0.5f, 0.47f}, 0.39f);
        },
        Vertical({1, 1, 1, 1}, {0.72f, 0.72f, 0.72f, 1}, 0.1f, 0.9f));
}

void PadShoulder(VectorPicture& pic) {
    // Two units wide: a bar rounded more at its top, as triggers and bumpers are.
    pic.Fill([](Vector2 p) { return Box(p, {1, 0.5f}, {0.94f, 0.44f}, 0.3f); }, Color{0.12f, 0.13f, 0.16f, 1});
    pic.Fill(
        [](Vector2 p) {
            return Box(p, {1, 0.46f}, {0.86f, 0.36f}, 0.24f);
        },
        Vertical({0.42f, 0.45f, 0.50f, 1}, {0.24f, 0.26f, 0.30f, 1}, 0.1f, 0.85f));
}

void PadStick(VectorPicture& pic) {
    pic.Fill([](Vector2 p) { return Circle(p, {0.5f, 0.5f}, 0.47f); }, Color{0.12f, 0.13f, 0.16f, 1});
    pic.Fill(
        [](Vector2 p) {
            return Circle(p, {0.5f, 0.5f}, 0.36f);
        },
        Vertical({0.46f, 0.49f, 0.54f, 1}, {0.26f, 0.28f, 0.32f, 1}, 0.15f, 0.85f));
    pic.Fill([](Vector2 p) { return Ring(Circle(p, {0.5f, 0.5f}, 0.27f), 0.02f); }, Color{0.6f, 0.63f, 0.68f, 1});
}

// A mouse 0.75 units wide; part is "left", "right", "wheel" or empty.
void Mouse(VectorPicture& pic, const std::string& part) {
    auto body = [](Vector2 p) { return Box(p, {0.375f, 0.5f}, {0.31f, 0.45f}, 0.28f); };
    pic.Fill(body, Color{0.85f, 0.87f, 0.9f, 1});
    // Distances are negative inside a shape, and Intersect keeps what is inside both. At (0.2,
    // 0.3) the left side gives -0.16 and the height -0.14, so the point is in the left button; the
    // right side gives 0.19, outside. The limits 0.36 and 0.39 leave a gap around the middle line
    // at 0.375.
    auto button = [body](Vector2 p, bool left) {
        const float side = left ? p.x - 0.36f : 0.39f - p.x;
        return Intersect(Intersect(body(p), side), p.y - 0.44f);
    };
    // Later fills cover earlier ones: the lit button goes under the dividing lines, the wheel over
    // them, and the outline comes last to keep the edge whole.
    if (part == "left" || part == "right")
        pic.Fill([button, left = part == "left"](Vector2 p) { return button(p, left); }, kLit);
    pic.Fill([](Vector2 p) { return Segment(p, {0.375f, 0.05f}, {0.375f, 0.44f}, 0.015f); }, kInk);
    pic.Fill([](Vector2 p) { return Segment(p, {0.06f, 0.45f}, {0.69f, 0.45f}, 0.015f); }, kInk);
    pic.Fill(
        [](Vector2 p) {
            return Box(p, {0.375f, 0.22f}, {0.05f, 0.1f}, 0.05f);
        },
        part == "wheel" ? kLit : Color{0.4f, 0.42f, 0.46f, 1});
    pic.Fill([body](Vector2 p) { return Ring(body(p), 0.02f); }, kInk);
}

}  // namespace

void ControlsLegend::Show(bool gamepad) {
    // Nothing is rebuilt for the same device while the rows exist, so a changed rowHeight or
    // fontSize shows at the next rebuild. Rows destroyed from elsewhere are made again.
    if (shown_ == gamepad && rows_) return;
    shown_ = gamepad;
    if (engine::Object* old = rows_.Get()) world().Destroy(*old);
    engine::Object& rows = world().CreateObject("Rows", &gameObject());
    auto& area = *rows.AddComponent<engine::RectTransform>();
    area.anchorMin = {0, 0};
    area.anchorMax = {1, 1};
    area.sizeDelta = {0, 0};
    rows_ = &rows;

    const std::vector<DesktopControls::LegendRow> legend = DesktopControls::Legend(gamepad);
    const float capHeight = rowHeight - 4;
    float labelX = 0;
    for (const auto& row : legend) labelX = std::max(labelX, CapsWidth(row, fontSize, capHeight));
    labelX += 10;
    // Rows are centred on the area's middle with y growing downward. Four rows of 22 start at -44,
    // so their centres are at -33, -11, 11 and 33.
    const float top = -rowHeight * static_cast<float>(legend.size()) / 2;
    for (std::size_t i = 0; i < legend.size(); ++i) {
        const auto& row = legend[i];
        engine::Object& line = world().CreateObject(row.action, &rows);
        auto& rect = *line.AddComponent<engine::RectTransform>();
        rect.anchorMin = {0, 0.5f};
        rect.anchorMax = {1, 0.5f};
        rect.pivot = {0, 0.5f};
        rect.sizeDelta = {0, rowHeight};
        rect.SetAnchoredPosition({0, top + rowHeight * (static_cast<float>(i) + 0.5f)});
        float x = 4;
        for (const Cap& cap : row.caps) {
            const CapLook look = LookOf(cap, fontSize, capHeight);
            engine::Object& o = world().CreateObject(cap.name.empty() ? "Mouse" : cap.name, &line);
            Place(o, {x, 0}, {look.width * capHeight, capHeight});
            auto& image = *o.AddComponent<engine::Image>();
            image.sprite = engine::Texture::Load(look.sprite);
            image.color = look.tint;
            image.raycastTarget = false;
            if (look.sprite == "LegendKey") {
                // The border takes the same 0.3 share of the cap and of its picture, so a wide key
                // stretches in the middle and keeps its round corners.
                image.sliceBorder = capHeight * 0.3f;
                image.sliceUv = 0.3f;
            }
            if (look.printed) {
                engine::Object& name = world().CreateObject("Name", &o);
                auto& inside = *name.AddComponent<engine::RectTransform>();
                inside.anchorMin = {0, 0};
                inside.anchorMax = {1, 1};
                inside.sizeDelta = {0, -2};
                Label(name, cap.name, std::max(7, fontSize - 2), look.ink, engine::Text::Anchor::MiddleCenter);
            }
            x += look.width * capHeight + 3;
        }
        engine::Object& name = world().CreateObject("Action", &line);
        engine::RectTransform& label = Place(name, {labelX, 0}, {0, rowHeight});
        label.anchorMax = {1, 0.5f};
        label.sizeDelta = {-labelX - 4, rowHeight};
        Label(name, row.action, fontSize, {0.9f, 0.92f, 0.95f, 1}, engine::Text::Anchor::MiddleLeft);
    }
}

void RegisterLegendPictures() {
    Register("LegendKey", 64, 64, Key);
    Register("LegendPadButton", 64, 64, PadButton);
    Register("LegendPadShoulder", 128, 64, PadShoulder);
    Register("LegendPadStick", 64, 64, PadStick);
    // These endings must match the mouse cap names that LookOf appends.
    for (const std::string part : {"", "left", "right", "wheel"})
        Register("LegendMouse" + part, 48, 64, [part](VectorPicture& pic) { Mouse(pic, part); });
}

}  // namespace tf
