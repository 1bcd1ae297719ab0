#pragma once

#include "engine/core/Component.h"
#include "engine/input/InputMapping.h"

#include <cstdint>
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
    // One thing that presses an action, as a legend draws it: a key with its name on it, the
    // mouse with one part lit ("left", "right", "wheel", or none: the mouse moved), or a pad
    // button by its name ("A", "LB", "RT", "Start", "L3") or a pad stick ("L", "R").
    struct LegendCap {
        enum class Kind { Key, Mouse, PadButton, PadStick };
        Kind kind = Kind::Key;
        std::string name;
        friend bool operator==(const LegendCap&, const LegendCap&) = default;
    };
    struct LegendRow {
        std::string action;
        std::vector<LegendCap> caps;
    };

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
    // Esc or the pad's Start went down in this frame: the panels' way back.
    static bool PauseDown();
    // What the controls in use are, for the pictures on the pause and control panels: per
    // action, what presses it.
    static std::vector<LegendRow> Legend(bool gamepad);

    engine::InputMapping mapping{DefaultBindings()};

    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

    // Shakes the pad for a hit taken.
    static void RumbleForHit();

private:
    void PressButtons() const;
    static void NoteDevice();
    engine::Vector2 MoveInput() const;
    bool firing_ = false;
    // A key that brought the controls up (Esc resuming) presses nothing in that frame.
    std::uint64_t enabledFrame_ = 0;
};

}  // namespace tf
