/*
 * Starts a battle chosen by map, mode and level, or follows one opened elsewhere, and reports its
 * result as one line of JSON. Start writes the mission into the catalogue and asks for its scene;
 * BeforeFrame then runs the bot, if there is one. In a followed run BeforeFrame must first find
 * the battle and copy its mission, as ResultLine gives nothing until known_ is set.
 */
#include "app/MissionRun.h"

#include "core/GameMgr.h"
#include "core/Map.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "services/GameManager.h"
#include "ui/OverPanel.h"

#include <fmt/format.h>

#include <array>

namespace tf::app {
namespace {

// Indexed by the GameMode value, so the order here must stay that of the enum.
constexpr std::array<const char*, 6> kModeNames{"Kill", "Team", "Bomb", "Life", "Rescue", "Ashore"};

}  // namespace

std::optional<GameMode> ModeNamed(const std::string& name) {
    for (std::size_t i = 0; i < kModeNames.size(); ++i)
        if (name == kModeNames[i]) return static_cast<GameMode>(i);
    return std::nullopt;
}

const char* ModeName(GameMode mode) { return kModeNames.at(static_cast<std::size_t>(mode)); }

MissionRun::MissionRun(engine::World& world, int map, GameMode mode, int level, bool autoplay)
    : world_(world), map_(map), mode_(mode), level_(level) {
    if (autoplay) bot_ = std::make_unique<BattleBot>(world);
}

std::unique_ptr<MissionRun> MissionRun::Follow(engine::World& world, bool autoplay) {
    // Map 0, Kill and level 1 only fill the fields until BeforeFrame reads the real mission.
    auto run = std::make_unique<MissionRun>(world, 0, GameMode::Kill, 1, autoplay);
    run->known_ = false;
    return run;
}

bool MissionRun::Start() {
    MapProxy* catalogue = MapProxy::Instance;
    if (!catalogue || map_ < 0 || map_ >= static_cast<int>(catalogue->MapList.size())) {
        engine::Log::Errorf("there is no map {} to play", map_);
        return false;
    }
    Map& map = *catalogue->MapList[static_cast<std::size_t>(map_)];
    catalogue->currentMap = &map;
    map.SetGameMode(static_cast<int>(mode_));
    map.CurrentLevel(level_);
    const std::string scene = std::to_string(map.Id());
    // The name is captured by copy, so the callback does not depend on this local outliving Start.
    GameManager::LoadGame([scene] { engine::World::Current().LoadScene(scene); });
    return true;
}

void MissionRun::BeforeFrame() {
    const MapProxy* catalogue = MapProxy::Instance;
    // Done once: known_ then keeps later changes in the catalogue from altering the reported
    // mission.
    if (!known_ && GameMgr::Instance && catalogue && catalogue->currentMap) {
        const Map& map = *catalogue->currentMap;
        map_ = map.Id();
        mode_ = map.Mode();
        level_ = map.CurrentLevel();
        known_ = true;
    }
    if (bot_) bot_->Update();
}

std::optional<std::string> MissionRun::ResultLine(bool saved) const {
    // The result counts as settled only when the match is over and the panel's imgOver is active
    // in the scene; until then the caller gets none and can ask again.
    const GameMgr* mgr = GameMgr::Instance.Get();
    const GameControll* match = mgr ? mgr->gameControll.get() : nullptr;
    const OverPanel* panel = OverPanel::Instance.Get();
    if (!known_ || !match || !match->gameover || !panel || !panel->imgOver ||
        !panel->imgOver->gameObject().activeInHierarchy())
        return std::nullopt;
    return fmt::format(
        R"({{"map":{},"mode":"{}","level":{},"isWin":{},"killedNum":{},"headShootNum":{},"time":{},"RewardCoins":{},"saved":{}}})",
        map_, ModeName(mode_), level_, match->isWin, match->killedNum, match->headShootNum, match->allSecond,
        match->rewardCoins, saved);
}

}  // namespace tf::app
