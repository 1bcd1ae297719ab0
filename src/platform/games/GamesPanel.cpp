/*
 * Logs a titled list of names and values and, if there is a current world, shows it as a canvas
 * that outlives scene loads. Show closes the panel already open, creates the object, fills in the
 * title and rows, and only then has Build turn them into elements, once; later changes to the
 * fields do not reach the screen. A single shared handle records which panel is open, and Close
 * clears it before destroying the object.
 */
#include "platform/games/GamesPanel.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <fmt/format.h>

namespace platform {

using engine::Log;

namespace {

// The handle of the open panel, returned by reference so that Show and Close can change it; it
// does not own the panel.
engine::Handle<GamesPanel>& Current() {
    static engine::Handle<GamesPanel> panel;
    return panel;
}

constexpr int kSortingOrder = 100;  // over the menus' canvases
constexpr float kRowHeight = 36;

// An element of the panel placed by its top edge's centre, in canvas units from the anchor.
engine::RectTransform& Element(engine::Object& parent, const char* name, engine::Vector2 anchor,
                               engine::Vector2 position, engine::Vector2 size) {
    // The pivot takes its x from the anchor, so an element anchored at x = 0.5 is placed by its
    // middle and one at x = 1 by its right edge.
    engine::Object& o = parent.world().CreateObject(name, &parent);
    auto* rt = o.AddComponent<engine::RectTransform>();
    rt->anchorMin = rt->anchorMax = anchor;
    rt->pivot = {anchor.x, 0};
    rt->sizeDelta = size;
    rt->SetAnchoredPosition(position);
    return *rt;
}

engine::Text& Label(engine::RectTransform& at, std::string text, int fontSize, engine::Text::Anchor alignment) {
    auto* label = at.gameObject().AddComponent<engine::Text>();
    label->text = std::move(text);
    label->fontSize = fontSize;
    label->alignment = alignment;
    label->color = {0.95f, 0.96f, 0.98f, 1};
    // Labels take no part in raycasts, so the caption does not catch the taps meant for the button
    // under it.
    label->raycastTarget = false;
    return *label;
}

}  // namespace

GamesPanel* GamesPanel::Show(std::string title, std::vector<Row> rows) {
    std::string listing;
    // Rows A = 1 and B = 2 give "A: 1; B: 2".
    for (const auto& r : rows) listing += fmt::format("{}{}: {}", listing.empty() ? "" : "; ", r.name, r.value);
    Log::Infof("Games panel {}: {}", title, listing);
    // The listing is logged before this test, so a caller without a world still leaves a trace in
    // the log and gets null back.
    if (!engine::World::HasCurrent()) return nullptr;
    // Must come before the new handle is stored, since Close resets the shared handle.
    if (auto* open = Open()) open->Close();
    engine::World& world = engine::World::Current();
    engine::Object& o = world.CreateObject("GamesPanel");
    world.DontDestroyOnLoad(o);
    o.AddComponent<engine::Canvas>()->sortingOrder = kSortingOrder;
    auto* panel = o.AddComponent<GamesPanel>();
    panel->title = std::move(title);
    panel->rows = std::move(rows);
    // Build reads title and rows, so both have to be set by now.
    panel->Build();
    Current() = panel;
    return panel;
}

void GamesPanel::Build() {
    engine::Object& root = gameObject();
    // A full-screen backdrop that also keeps taps away from what lies beneath.
    engine::Object& backdrop = world().CreateObject("Backdrop", &root);
    auto* full = backdrop.AddComponent<engine::RectTransform>();
    full->anchorMin = {0, 0};
    full->anchorMax = {1, 1};
    full->sizeDelta = {0, 0};
    backdrop.AddComponent<engine::Image>()->color = {0.04f, 0.07f, 0.11f, 0.94f};

    Label(Element(root, "Title", {0.5f, 0}, {0, 24}, {600, 40}), title, 28, engine::Text::Anchor::UpperCenter);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Rows are 36 units apart and 32 high, which leaves a gap of 4: row 0 starts at 84, row 2
        // at 156. Nothing scrolls or limits the count.
        const float y = 84 + kRowHeight * static_cast<float>(i);
        // Both columns are 320 wide and centred 160 either side of the middle, so names span -320
        // to 0 and values 0 to 320 without overlapping.
        Label(Element(root, "Name", {0.5f, 0}, {-160, y}, {320, 32}), rows[i].name, 18,
              engine::Text::Anchor::MiddleLeft);
        Label(Element(root, "Value", {0.5f, 0}, {160, y}, {320, 32}), rows[i].value, 18,
              engine::Text::Anchor::MiddleRight);
    }

    engine::RectTransform& close = Element(root, "Close", {1, 0}, {-16, 16}, {120, 44});
    auto* face = close.gameObject().AddComponent<engine::Image>();
    face->color = {0.75f, 0.16f, 0.16f, 1};
    auto* button = close.gameObject().AddComponent<engine::Button>();
    button->targetGraphic = face;
    // Captures a handle instead of the bare pointer and tests it, so a click that comes after the
    // panel is gone does nothing.
    button->onClick.AddListener([self = engine::Handle<GamesPanel>(this)] {
        if (self) self->Close();
    });
    Label(Element(close.gameObject(), "Caption", {0.5f, 0}, {0, 0}, {120, 44}), "Close", 18,
          engine::Text::Anchor::MiddleCenter);
}

GamesPanel* GamesPanel::Open() { return Current().Get(); }

void GamesPanel::Close() {
    Current().Reset();
    world().Destroy(gameObject());
}

}  // namespace platform
