#pragma once

#include "engine/core/Component.h"
#include "engine/input/InputMapping.h"

namespace tf {

// Keyboard, mouse and gamepad on the touch controls: the move keys and left stick push the
// joystick knob, mouse drag and the right stick look as a dragged finger would, the fire
// button holds fire as a finger on the fire button, and the action keys press the buttons.
class DesktopControls final : public engine::Component {
public:
    // The buttons of the touch controls by action name, with the keys and pad buttons that
    // press them: Jump, Crouch, Aim, Reload, SwitchWeapon, Grenade.
    static engine::InputBindings DefaultBindings();

    engine::InputMapping mapping{DefaultBindings()};

    void Update() override;

private:
    bool firing_ = false;
};

}  // namespace tf
