/*
 * Turns rectangles, corner lists and text into triangles and appends them to whichever Draw2DList
 * was last given to SetTarget. The list cuts the stream of vertices into batches, opening a new
 * one when the texture or the clip differs from the last, so submission order survives. Clips are
 * held on a stack that is separate from the batches, and each batch takes a copy of the top clip
 * when it is opened.
 */
#include "engine/render/Draw2D.h"

#include "engine/core/Log.h"
#include "engine/render/Draw2DList.h"
#include "engine/render/Font.h"
#include "engine/render/Texture.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Not owned here: whoever sets a list must reset this to null before destroying it, or later
// drawing calls write to a dead object.
Draw2DList* g_target = nullptr;

Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
    const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    return Rect(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0));
}

// Two absent clips count as equal; an absent clip and a present one do not, even if the rectangle
// would cover the whole screen.
bool SameClip(const std::optional<Rect>& a, const std::optional<Rect>& b) {
    return a.has_value() == b.has_value() && (!a || *a == *b);
}

// Expects the corners in order around the quad from top-left, since it splits along the
// first-to-third diagonal into a, b, c and a, c, d.
void AddQuad(Draw2DList& list, const std::array<Vector2, 4>& p, const Color& color,
             const std::shared_ptr<Texture>& texture, const Rect& uv) {
    const Vector2 t0 = uv.min(), t1 = uv.max();
    const Vertex2D a{p[0], t0, color}, b{p[1], {t1.x, t0.y}, color}, c{p[2], t1, color}, d{p[3], {t0.x, t1.y}, color};
    const Vertex2D v[6] = {a, b, c, a, c, d};
    list.Add(v, texture);
}
}  // namespace

Draw2DList* Draw2DList::Target() { return g_target; }
void Draw2DList::SetTarget(Draw2DList* list) { g_target = list; }

void Draw2DList::Add(std::span<const Vertex2D> vertices, const std::shared_ptr<Texture>& texture) {
    if (vertices.empty()) return;
    std::optional<Rect> clip;
    if (!clips_.empty()) clip = clips_.back();
    // Only the last batch may be extended. Joining an earlier one with the same texture would
    // break the drawing order and the rule that a batch is one contiguous run from `first`.
    if (batches_.empty() || batches_.back().texture != texture || !SameClip(batches_.back().clip, clip))
        batches_.push_back({texture, clip, vertices_.size(), 0});
    vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
    batches_.back().count += vertices.size();
}

void Draw2DList::PushClip(const Rect& rect) {
    // The stored clip is already cut down to the enclosing one, so Add needs only the top of the
    // stack and PopClip restores the outer clip by dropping an entry.
    clips_.push_back(clips_.empty() ? rect : Intersect(clips_.back(), rect));
}

void Draw2DList::PopClip() {
    if (clips_.empty()) {
        Log::Warning("Draw2D::PopClip without a matching PushClip");
        return;
    }
    clips_.pop_back();
}

void Draw2DList::Clear() {
    vertices_.clear();
    batches_.clear();
    // Clips left over are dropped after the warning, so that they don't limit the next frame's
    // drawing.
    if (!clips_.empty()) Log::Warning("Draw2D: a clip was pushed and never popped during the frame");
    clips_.clear();
}

void Draw2D::Quad(const Rect& rect, const Color& color, const std::shared_ptr<Texture>& texture, const Rect& uv,
                  float rotation) {
    if (!g_target) return;
    std::array<Vector2, 4> corners{rect.min(), Vector2(rect.xMax(), rect.yMin()), rect.max(),
                                   Vector2(rect.xMin(), rect.yMax())};
    if (rotation != 0) {
        // Clockwise on a y-down screen is the usual counter-clockwise turn in these axes.
        const float r = glm::radians(rotation), c = std::cos(r), s = std::sin(r);
        const Vector2 centre = rect.center();
        for (auto& p : corners) {
            const Vector2 d = p - centre;
            // With 90 degrees, c = 0 and s = 1, so an offset of (1, 0) becomes (0, 1): the right
            // edge moves to the bottom.
            p = centre + Vector2(d.x * c - d.y * s, d.x * s + d.y * c);
        }
    }
    AddQuad(*g_target, corners, color, texture, uv);
}

void Draw2D::Quad(const std::array<Vector2, 4>& corners, const Color& color, const std::shared_ptr<Texture>& texture,
                  const Rect& uv) {
    if (g_target) AddQuad(*g_target, corners, color, texture, uv);
}

void Draw2D::Triangles(std::span<const Vertex2D> vertices, const std::shared_ptr<Texture>& texture) {
    if (!g_target) return;
    if (vertices.size() % 3 != 0) {
        Log::Warningf("Draw2D::Triangles: {} vertices do not make whole triangles", vertices.size());
        // Drops the one or two odd vertices at the end; left in, they would shift the corners of
        // all later triangles in the same batch.
        vertices = vertices.first(vertices.size() - vertices.size() % 3);
    }
    g_target->Add(vertices, texture);
}

void Draw2D::Text(std::string_view text, const Rect& rect, float pixelSize, const Color& color, TextAlignH alignH,
                  TextAlignV alignV, bool wrap) {
    if (!g_target || text.empty() || pixelSize <= 0) return;
    Font& font = Font::Default();
    if (!font.loaded()) return;
    // Glyphs are fetched at whole pixel sizes, so 12.4 draws as 12 and anything below 1 as 1.
    // Layout uses the same rounded size as `em`, which keeps spacing and glyphs in step.
    const int size = std::max(1, static_cast<int>(std::lround(pixelSize)));
    const float em = static_cast<float>(size);
    const auto lines = LayoutLines(font, text, em, wrap ? rect.width : 0);
    const float lineHeight = font.LineHeight(em);
    const float blockHeight = lineHeight * static_cast<float>(lines.size());
    float y = rect.y;
    // Two lines of 20 in a rect 100 high start 30 down. A block taller than the rect gives a
    // negative shift and sticks out evenly above and below.
    if (alignV == TextAlignV::Middle) y += (rect.height - blockHeight) * 0.5f;
    if (alignV == TextAlignV::Bottom) y += rect.height - blockHeight;

    std::vector<Vertex2D> vertices;
    for (const auto& line : lines) {
        float x = rect.x;
        if (alignH == TextAlignH::Center) x += (rect.width - line.width) * 0.5f;
        if (alignH == TextAlignH::Right) x += rect.width - line.width;
        // Whole pixels keep the glyphs crisp.
        x = std::round(x);
        const float baseline = std::round(y + font.Ascent(em));
        for (std::size_t i = 0; i < line.text.size(); ++i) {
            const char32_t cp = line.text[i];
            const Font::Glyph& g = font.GetGlyph(cp, size);
            if (g.visible) {
                const float gx = std::round(x) + g.box.x, gy = baseline + g.box.y;
                const Vector2 p0(gx, gy), p1(gx + g.box.width, gy + g.box.height);
                const Vector2 t0 = g.uv.min(), t1 = g.uv.max();
                const Vertex2D a{p0, t0, color}, b{{p1.x, p0.y}, {t1.x, t0.y}, color}, c{p1, t1, color},
                    d{{p0.x, p1.y}, {t0.x, t1.y}, color};
                vertices.insert(vertices.end(), {a, b, c, a, c, d});
            }
            // Invisible glyphs such as spaces add no quad but must still move the pen. Kerning
            // applies only between neighbours on the same line.
            x += font.Advance(cp, em);
            if (i + 1 < line.text.size()) x += font.Kerning(cp, line.text[i + 1], em);
        }
        y += lineHeight;
    }
    // The whole text goes in as one run, so it adds at most one batch.
    g_target->Add(vertices, font.atlas());
}

Vector2 Draw2D::MeasureText(std::string_view text, float pixelSize, float maxWidth) {
    if (text.empty() || pixelSize <= 0) return {0, 0};
    const Font& font = Font::Default();
    // Rounds as Text does, so the measured size matches what is drawn.
    const float em = std::max(1.0f, std::round(pixelSize));
    const auto lines = LayoutLines(font, text, em, maxWidth);
    float width = 0;
    for (const auto& l : lines) width = std::max(width, l.width);
    return {width, font.LineHeight(em) * static_cast<float>(lines.size())};
}

void Draw2D::PushClip(const Rect& rect) {
    if (g_target) g_target->PushClip(rect);
}

void Draw2D::PopClip() {
    if (g_target) g_target->PopClip();
}

bool Draw2D::active() { return g_target != nullptr; }

Vector2 Draw2D::screenSize() { return g_target ? g_target->screenSize : Vector2(0, 0); }

}  // namespace engine
