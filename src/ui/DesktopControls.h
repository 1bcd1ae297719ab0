#pragma once

#include "engine/core/Component.h"
#include "engine/input/InputMapping.h"

#include <string>
#include <vector>

namespace tf {

// Keyboard, mouse and gamepad on the touch controls. While the battle is played the mouse is
// captured: it looks as it moves, its left button fires wherever it points, the right one
// aims and the wheel switches weapons; the move keys and the left stick push the joystick
// knob (at a walk, running with Run held), the right stick looks, the right trigger fires and
// the named actions press the on-screen buttons, so a hidden or disabled button does nothing
// from the keys either. Paused, at the result or in a panel the mouse is given back.
class DesktopControls final : public engine::Component {
public:
    // The keyboard's move keys reach this far on the joystick without Run (below its run band).
    static constexpr float kWalkReach = 0.75f;
    // The pad shakes this long, at this strength, when the player is hit.
    static constexpr float kHitRumbleSeconds = 0.25f;
    static constexpr float kHitRumble = 0.6f;
    // Off for runs that a program plays (the bot), which must leave the user's mouse alone.
    static inline bool captureMouse = true;
    // Whether the pad was the device used last, so that the legend shows its buttons.
    static inline bool padInUse = false;

    // The actions by name with the keys and pad buttons that press them: Jump, Crouch,
    // Reload, Grenade, SwitchWeapon, Medikit, Pause, Aim, Run.
    static engine::InputBindings DefaultBindings();
    // What the controls in use are, for the pause panel: one line per action, "Action: keys".
    static std::vector<std::string> KeyLegend(bool gamepad);

    engine::InputMapping mapping{DefaultBindings()};

    void Update() override;
    void OnDisable() override;

    // Shakes the pad for a hit taken.
    static void RumbleForHit();

private:
    void PressButtons() const;
    static void NoteDevice();
    engine::Vector2 MoveInput() const;
    bool firing_ = false;
};

}  // namespace tf
