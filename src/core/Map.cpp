/*
 * Loads each map's progress from the persistent store and writes changes back as they happen.
 * SetGameMode picks a mode and starts at that mode's stored maximum; CurrentLevel(value) then
 * moves the chosen level and raises the maximum when it is passed. MapProxy builds one Map per
 * name in GameRoot, with the position in that list as its id, so GameRoot::Instance must be set
 * before a MapProxy is constructed.
 */
#include "core/Map.h"

#include "core/Data.h"
#include "core/GameRoot.h"
#include "core/StoreAccess.h"
#include "engine/core/Log.h"

#include <algorithm>

namespace tf {

MapProxy* MapProxy::Instance = nullptr;

// Members are initialised in the order the class declares them: id must stay first because Key
// appends it, giving "CONST_KILLMAXLEVEL2" for map 2, and ashoremaxlevel must precede
// currentLevel, which copies it to match the initial Ashore mode. An id outside the Data tables
// gets price 0 and pass time 0 instead of an index past their end.
Map::Map(int id_, std::string mapName_)
    : id(id_),
      killmaxlevel(StoreAccess::GetInt(Key(CONST_KILLMAXLEVEL), 1)),
      bombmaxlevel(StoreAccess::GetInt(Key(CONST_BOMBMAXLEVEL), 1)),
      lifemaxlevel(StoreAccess::GetInt(Key(CONST_LIFEMAXLEVEL), 1)),
      rescuemaxlevel(StoreAccess::GetInt(Key(CONST_RESCUEMAXLEVEL), 1)),
      ashoremaxlevel(StoreAccess::GetInt(Key(CONST_ASHOREMAXLEVEL), 1)),
      locked(StoreAccess::GetBool(Key(CONST_LOCKED), true)),
      mapName(std::move(mapName_)),
      currentLevel(ashoremaxlevel),
      price(id >= 0 && id < Data::kMapCount ? Data::mapPrice[static_cast<std::size_t>(id)] : 0),
      passTime(id >= 0 && id < Data::kMapCount ? Data::passTime[static_cast<std::size_t>(id)] : 0) {}

void Map::Locked(bool value) {
    // An unchanged value costs no write to the store.
    if (value == locked) return;
    locked = value;
    StoreAccess::SetBool(Key(CONST_LOCKED), value);
}

void Map::MaxKillLevel(int value) {
    killmaxlevel = value;
    StoreAccess::SetInt(Key(CONST_KILLMAXLEVEL), value);
}
void Map::MaxBombLevel(int value) {
    bombmaxlevel = value;
    StoreAccess::SetInt(Key(CONST_BOMBMAXLEVEL), value);
}
void Map::MaxLifeLevel(int value) {
    lifemaxlevel = value;
    StoreAccess::SetInt(Key(CONST_LIFEMAXLEVEL), value);
}
void Map::MaxRescueLevel(int value) {
    rescuemaxlevel = value;
    StoreAccess::SetInt(Key(CONST_RESCUEMAXLEVEL), value);
}
void Map::MaxAshoreLevel(int value) {
    ashoremaxlevel = value;
    StoreAccess::SetInt(Key(CONST_ASHOREMAXLEVEL), value);
}

void Map::SetGameMode(int num) {
    gameMode = static_cast<GameMode>(num);
    switch (gameMode) {
        case GameMode::Kill: currentLevel = killmaxlevel; break;
        case GameMode::Team: currentLevel = 1; break;
        case GameMode::Bomb: currentLevel = bombmaxlevel; break;
        case GameMode::Life: currentLevel = lifemaxlevel; break;
        case GameMode::Rescue: currentLevel = rescuemaxlevel; break;
        case GameMode::Ashore: currentLevel = ashoremaxlevel; break;
    }
}

// In Kill mode with a maximum of 5, choosing 6 stores 6 as the new maximum, while choosing 3
// changes only the level in memory and leaves the maximum at 5.
void Map::CurrentLevel(int value) {
    currentLevel = value;
    switch (gameMode) {
        case GameMode::Kill:
            if (value > killmaxlevel) MaxKillLevel(value);
            break;
        // Team keeps no maximum, so whatever value came in is replaced by level 1.
        case GameMode::Team: currentLevel = 1; break;
        case GameMode::Bomb:
            if (value > bombmaxlevel) MaxBombLevel(value);
            break;
        case GameMode::Life:
            if (value > lifemaxlevel) MaxLifeLevel(value);
            break;
        case GameMode::Rescue:
            if (value > rescuemaxlevel) MaxRescueLevel(value);
            break;
        case GameMode::Ashore:
            if (value > ashoremaxlevel) MaxAshoreLevel(value);
            break;
    }
}

MapProxy::MapProxy() {
    Instance = this;
    const auto& names = GameRoot::Instance->MapName;
    for (std::size_t i = 0; i < names.size(); ++i)
        MapList.push_back(std::make_unique<Map>(static_cast<int>(i), names[i]));
    // The return in this branch keeps the fixed indices 1 to 3 below within the list. With one to
    // three maps the first is chosen and all are unlocked; with none, currentMap stays null.
    if (MapList.size() < 4) {
        engine::Log::Errorf("the game needs four map names, {} are authored", MapList.size());
        currentMap = MapList.empty() ? nullptr : MapList.front().get();
        for (auto& m : MapList) m->Locked(false);
        return;
    }
    currentMap = MapList[0].get();
    // Every map is playable at every start.
    MapList[1]->Locked(false);
    MapList[2]->Locked(false);
    MapList[3]->Locked(false);
    currentMap->Locked(false);
}

MapProxy::~MapProxy() {
    // Cleared only while it still points here, so destroying an older proxy does not unregister a
    // newer one.
    if (Instance == this) Instance = nullptr;
}

int MapProxy::MaxAllLevel() const {
    int best = 0;
    for (const auto& m : MapList)
        best = std::max(
            {best, m->MaxKillLevel(), m->MaxBombLevel(), m->MaxLifeLevel(), m->MaxRescueLevel(), m->MaxAshoreLevel()});
    return best;
}

}  // namespace tf
