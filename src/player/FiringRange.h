#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "ui/GamePanel.h"

namespace tf {

// The firing range: spawns the player at its start point, keeps the HUD's counters (targets
// downed, time on the range, medikits, grenades), uses medikits, and after a death brings
// the player back on his feet. There are no enemies, waves or pause panel here.
class FiringRange final : public engine::Component, public IMatchHud {
public:
    static constexpr float kReviveDelay = 3;
    static inline engine::Handle<FiringRange> Instance;

    engine::Handle<engine::Object> playerTemplate;
    engine::Handle<engine::Transform> startPoint;
    engine::Handle<engine::Object> player;
    int targetsDown = 0;

    static constexpr auto fields = engine::authored(engine::field("playerTemplate", &FiringRange::playerTemplate),
                                                    engine::field("startPoint", &FiringRange::startPoint));

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void TargetDown();

    void GamePause() override;
    bool ShowPausePanel() override;
    void PlayerUesMedikit() override;
    void PlayingSpawn() override;

private:
    void ShowCounters() const;
    engine::Routine Revive();
    float clock_ = 0;
    int shownSecond_ = -1;
};

}  // namespace tf
