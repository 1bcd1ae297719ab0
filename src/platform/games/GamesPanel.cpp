#include "platform/games/GamesPanel.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

#include <fmt/format.h>

namespace platform {

using engine::Log;

namespace {

engine::Handle<GamesPanel>& Current() {
    static engine::Handle<GamesPanel> panel;
    return panel;
}

}  // namespace

GamesPanel* GamesPanel::Show(std::string title, std::vector<Row> rows) {
    std::string listing;
    for (const auto& r : rows) listing += fmt::format("{}{}: {}", listing.empty() ? "" : "; ", r.name, r.value);
    Log::Infof("Games panel {}: {}", title, listing);
    if (!engine::World::HasCurrent()) return nullptr;
    if (auto* open = Open()) open->Close();
    engine::World& world = engine::World::Current();
    engine::Object& o = world.CreateObject("GamesPanel");
    world.DontDestroyOnLoad(o);
    auto* panel = o.AddComponent<GamesPanel>();
    panel->title = std::move(title);
    panel->rows = std::move(rows);
    Current() = panel;
    return panel;
}

GamesPanel* GamesPanel::Open() { return Current().Get(); }

void GamesPanel::Close() {
    Current().Reset();
    world().Destroy(gameObject());
}

void GamesPanel::OnGUI() {}

}  // namespace platform
