#pragma once

#include "services/Action.h"
#include "services/GameStateWLT.h"

#include <string>

namespace tf {

// The game-state hooks: panels and the match call these at each change of state with the step
// they would otherwise run at once; the hook records the state, logs it and lets the mediation
// layer show at most one full-screen advertisement before the step runs, exactly once.
class GameManager {
public:
    GameManager() = delete;

    static void GameStart();
    static void LoadGame(Action action);
    static void GamePause(Action action);
    static void GameOver(Action action);
    // Back to the menu: never an advertisement.
    static void ExitMenu(Action action);
    static void ExitGame(Action action);
    // A free-coin button: a rewarded video, if a network has one.
    static void GetFreeCoint();

    static void SetGameState(GameStateWLT gs);
    static void SetPackage(std::string pn);

    // The store and games-service bridge (U3dCall).
    static void RateGame();
    static void ShareOther();
    static void OpenDownload(std::string pName);
    static void ShowLeaderboardsRequested(int maxlevel, int type);
    static void ShowAchievementsRequested(int maxlevel);
};

}  // namespace tf
