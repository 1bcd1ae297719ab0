#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Types.h"

namespace engine {
class Collider;
}

namespace tf {

// The aim-assist option: the look slows while the crosshair crosses an enemy, and the view
// follows an enemy under the crosshair a little as it moves. Strength 0..1 sets both. Read
// from the settings each time the controls come up.
class AimAssist final : public engine::Component {
public:
    static inline engine::Handle<AimAssist> Instance;
    // At full strength the look over an enemy runs at this fraction of its speed, and the
    // view takes up this share of the enemy's motion across it.
    static constexpr float kSlowest = 0.35f;
    static constexpr float kFollow = 0.4f;
    // How near the crosshair's line an enemy counts as under it, in world units.
    static constexpr float kReach = 0.35f;

    bool on = false;
    float strength = 0.5f;

    void Awake() override;
    void OnEnable() override;
    void LateUpdate() override;

    // The factor the look is multiplied by now: below 1 over an enemy.
    static float LookScale();

private:
    engine::Handle<engine::Collider> target_;
    engine::Vector3 lastSeen_{0, 0, 0};
};

}  // namespace tf
