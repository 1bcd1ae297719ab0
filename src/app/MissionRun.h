#pragma once

#include "app/BattleBot.h"
#include "core/GameMode.h"

#include <memory>
#include <optional>
#include <string>

namespace engine {
class World;
}

namespace tf::app {

// A battle asked for on the command line: the mission is set in the catalogue as the mission
// panel would set it, the battle scene opens through the loading hook, and with autoplay the
// bot plays it until its result is settled (shown, and the reward paid).
class MissionRun {
public:
    static constexpr double kDefaultMaxSeconds = 900;

    MissionRun(engine::World& world, int map, GameMode mode, int level, bool autoplay);
    // The battle that someone else opens from the menu (a script): its map, mode and level are
    // the catalogue's when its scene starts.
    static std::unique_ptr<MissionRun> Follow(engine::World& world, bool autoplay);

    // False, with the reason logged, when the catalogue has no such map.
    bool Start();
    // Runs before each frame: the bot's fingers for that frame.
    void BeforeFrame();
    bool autoplay() const { return bot_ != nullptr; }
    // {"map":…,"mode":…,"level":…,"isWin":…,"killedNum":…,"headShootNum":…,"time":…,"RewardCoins":…,
    // "saved":…} once the match has ended and its reward is paid; none before. `saved` says whether
    // the reward and the progress reached the store.
    std::optional<std::string> ResultLine(bool saved) const;

private:
    engine::World& world_;
    int map_;
    GameMode mode_;
    int level_;
    bool known_ = true;  // the mission is known (a followed one once its battle has begun)
    std::unique_ptr<BattleBot> bot_;
};

// The command line's name of a mode ("Kill", ...), or none.
std::optional<GameMode> ModeNamed(const std::string& name);
const char* ModeName(GameMode mode);

}  // namespace tf::app
