#pragma once

#include "engine/core/Component.h"
#include "engine/input/InputMapping.h"

namespace tf {

// Keyboard, mouse and gamepad on the touch controls: the move keys and left stick push the
// joystick knob, mouse drag and the right stick look as a dragged finger would, the fire
// button holds fire as a finger on the fire button, and the action keys press the buttons.
class DesktopControls final : public engine::Component {
public:
    engine::InputMapping mapping;

    void Update() override;

private:
    bool firing_ = false;
};

}  // namespace tf
