#pragma once

#include "engine/core/Handle.h"
#include "engine/math/Types.h"
#include "engine/ui/PointerHandler.h"

namespace tf {

class MouseController;

// One finger on the look area: turns the view as it drags and remembers whether it went
// down on the fire button.
class TouchItem {
public:
    float InputX = 0;
    float InputY = 0;
    bool isShoot = false;
    engine::Vector2 LastPos{0, 0};

    TouchItem(engine::Handle<MouseController> playerBady, engine::Handle<MouseController> playerHealth);

    void OnPointerDown(const engine::PointerEventData& pointer);
    void OnPointerUp(const engine::PointerEventData& pointer);
    void OnDrag(const engine::PointerEventData& pointer);

    // Turns the body and tilts the head by a drag step in screen pixels (y down), slowed
    // while the aim toggle is on; what every drag step and the desktop look mapping do.
    static engine::Vector2 Look(engine::Vector2 step, MouseController* body, MouseController* head);

private:
    engine::Handle<MouseController> _playerBady;
    engine::Handle<MouseController> _playerHealth;
};

}  // namespace tf
