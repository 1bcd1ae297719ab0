#pragma once

#include "core/GameControll.h"
#include "core/GameMode.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "ui/GamePanel.h"

#include <memory>

namespace engine {
class Collider;
}

namespace tf {

class HealthController;

// The match of a battle scene: makes the controller of the chosen mode, activates the level
// layout, spawns the player and lets the mode start; every frame it runs the controller.
class GameMgr final : public engine::Component, public IMatchHud {
public:
    static inline engine::Handle<GameMgr> Instance;
    static inline GameMode gameMode = GameMode::Kill;

    std::unique_ptr<GameControll> gameControll;
    engine::Handle<HealthController> healthController;
    engine::Handle<engine::Collider> playerCol;

    // The controller of a mode, made from the templates of the application root. A mode
    // without a controller of its own is played as Kill, with a warning.
    static std::unique_ptr<GameControll> MakeControll(GameMode mode);
    // Whether the mode has a controller of its own (the menus offer only those).
    static bool HasControll(GameMode mode);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void GamePause() override;
    bool ShowPausePanel() override;
    void ResumeGame();
    void PlayDie();
    void PlayerUesMedikit() override;
    void PlayingSpawn() override;
    void HideSceneObject(engine::Object& go);
    void HideSceneObject(engine::Object& go, float time);

private:
    // Logs each point of the layout off the navigation mesh, naming its file and field.
    void CheckLayoutNavigation(const Level& level);
    // Turns the scene's day-night cycle, if it has one, to the layout's hour.
    void StartDayAt(const Level& level);
};

}  // namespace tf
