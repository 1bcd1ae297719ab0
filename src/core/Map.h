#pragma once

#include "core/GameMode.h"

#include <memory>
#include <string>
#include <vector>

namespace tf {

// One battle map: the highest level reached per mode (persistent), whether it must still be
// bought (persistent), and the mode and level chosen for the next match (in memory).
class Map {
public:
    static constexpr const char* CONST_KILLMAXLEVEL = "CONST_KILLMAXLEVEL";
    static constexpr const char* CONST_BOMBMAXLEVEL = "CONST_BOMBMAXLEVEL";
    static constexpr const char* CONST_LIFEMAXLEVEL = "CONST_LIFEMAXLEVEL";
    static constexpr const char* CONST_RESCUEMAXLEVEL = "CONST_RESCUEMAXLEVEL";
    static constexpr const char* CONST_ASHOREMAXLEVEL = "CONST_ASHOREMAXLEVEL";
    static constexpr const char* CONST_LOCKED = "CONST_LOCKED";

    Map(int id, std::string mapName);

    int Id() const { return id; }
    const std::string& MapName() const { return mapName; }
    int Price() const { return price; }
    int PassTime() const { return passTime; }
    GameMode Mode() const { return gameMode; }
    int CurrentLevel() const { return currentLevel; }
    void CurrentLevel(int value);
    bool Locked() const { return locked; }
    void Locked(bool value);

    int MaxKillLevel() const { return killmaxlevel; }
    void MaxKillLevel(int value);
    int MaxBombLevel() const { return bombmaxlevel; }
    void MaxBombLevel(int value);
    int MaxLifeLevel() const { return lifemaxlevel; }
    void MaxLifeLevel(int value);
    int MaxRescueLevel() const { return rescuemaxlevel; }
    void MaxRescueLevel(int value);
    int MaxAshoreLevel() const { return ashoremaxlevel; }
    void MaxAshoreLevel(int value);

    // Chooses the mode; the level becomes that mode's highest (1 for Team). A number outside
    // the modes only changes the mode.
    void SetGameMode(int num);

private:
    std::string Key(const char* prefix) const { return prefix + std::to_string(id); }

    int id;
    int killmaxlevel;
    int bombmaxlevel;
    int lifemaxlevel;
    int rescuemaxlevel;
    int ashoremaxlevel;
    bool locked;
    std::string mapName;
    int currentLevel;
    int price;
    GameMode gameMode = GameMode::Ashore;
    int passTime;
};

// The mission catalogue: the maps in id order and the one chosen.
class MapProxy {
public:
    static MapProxy* Instance;

    MapProxy();
    ~MapProxy();
    MapProxy(const MapProxy&) = delete;
    MapProxy& operator=(const MapProxy&) = delete;

    std::vector<std::unique_ptr<Map>> MapList;
    Map* currentMap = nullptr;

    // The greatest maximum level of any mode on any map (0 with no maps).
    int MaxAllLevel() const;
};

}  // namespace tf
