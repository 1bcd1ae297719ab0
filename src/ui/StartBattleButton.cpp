/*
 * Turns a press of the play button into loading the current map's scene; without a current map the
 * press only clicks.
 */
#include "ui/StartBattleButton.h"

#include "core/Map.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "services/GameManager.h"
#include "world/AudioSourceManager.h"

#include <string>

namespace tf {

void StartBattleButton::Awake() {
    if (!btnPlay) {
        engine::Log::Errorf("'{}' has no play button", gameObject().name());
        return;
    }
    btnPlay->onClick.AddListener([this] { OnBtnPlayClick(); });
}

void StartBattleButton::OnBtnPlayClick() {
    if (AudioSourceManager* sounds = AudioSourceManager::Instance.Get()) sounds->PlayButtonSound("buttonClick");
    if (!MapProxy::Instance || !MapProxy::Instance->currentMap) return;
    // The scene is named by the map's number, so Id 3 loads "3". The callback captures the string
    // by value and needs neither the button nor the map later.
    const std::string scene = std::to_string(MapProxy::Instance->currentMap->Id());
    GameManager::LoadGame([scene] { engine::World::Current().LoadScene(scene); });
}

}  // namespace tf
