#pragma once

#include "engine/core/Component.h"

namespace tf {

// The auto-fire option: while the crosshair rests on an enemy hit box within the weapon's
// range, the fire input is held as a finger on the fire button would hold it, and let go
// when the crosshair leaves it (unless a finger or the mouse holds it too). Read from the
// settings each time the controls come up.
class AutoFire final : public engine::Component {
public:
    bool on = false;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Release();
    bool holding_ = false;
};

}  // namespace tf
