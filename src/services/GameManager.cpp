/*
 * Records each change of game state in GameR and then passes on the caller's next step. The state
 * is written before the step is handed over, so code run by the step already sees the new state.
 * Most hooks give the step to AdsManager::ShowFullAds, while ExitMenu runs it directly. The
 * remaining calls forward to AdsManager or U3dCall without touching the state.
 */
#include "services/GameManager.h"

#include "engine/core/Log.h"
#include "services/AdsManager.h"
#include "services/GameR.h"
#include "services/U3dCall.h"

namespace tf {

using engine::Log;

void GameManager::GameStart() {
    SetGameState(GameStateWLT::MENU);
    Log::Info("WLT++GameStart");
}

void GameManager::LoadGame(Action action) {
    SetGameState(GameStateWLT::GAMEPLAY);
    Log::Info("WLT++LoadGame");
    // The step is moved away here, so action must not be used after this call.
    AdsManager::ShowFullAds(std::move(action));
    AdsManager::HideBanner();
}

void GameManager::GamePause(Action action) {
    SetGameState(GameStateWLT::PAUSE);
    Log::Info("WLT++GamePause");
    AdsManager::ShowFullAds(std::move(action));
}

void GameManager::GameOver(Action action) {
    SetGameState(GameStateWLT::GAMEOVER);
    Log::Info("WLT++GameOver");
    AdsManager::ShowFullAds(std::move(action));
}

void GameManager::ExitMenu(Action action) {
    SetGameState(GameStateWLT::MENU);
    Log::Info("WLT++ExitMenu");
    // An empty action is accepted and simply skipped.
    if (action) action();
}

void GameManager::ExitGame(Action action) {
    SetGameState(GameStateWLT::EXIT);
    Log::Info("WLT++ExitGame");
    AdsManager::ShowFullAds(std::move(action));
}

void GameManager::GetFreeCoint() {
    Log::Info("WLT++GetFreeCoint");
    AdsManager::GetFreeCoins();
}

// Any state may follow any other; no transition is checked.
void GameManager::SetGameState(GameStateWLT gs) { GameR::gameState = gs; }

void GameManager::SetPackage(std::string pn) { GameR::packageName = std::move(pn); }

void GameManager::RateGame() { U3dCall::RateGame(); }

void GameManager::ShareOther() { U3dCall::ShareOther(); }

void GameManager::OpenDownload(std::string pName) { U3dCall::OpenDownload(pName); }

void GameManager::ShowLeaderboardsRequested(int maxlevel, int type) {
    U3dCall::ShowLeaderboardsRequested(maxlevel, type);
}

void GameManager::ShowAchievementsRequested(int maxlevel) { U3dCall::ShowAchievementsRequested(maxlevel); }

}  // namespace tf
