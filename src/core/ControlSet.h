#pragma once

#include <string>
#include <string_view>

namespace tf {

// Where one touch control sits when the player has moved it: an offset from its authored
// place in canvas units (so it holds at every screen size), a size factor and an opacity.
struct ControlPlace {
    float x = 0, y = 0;
    float scale = 1;
    float alpha = 1;
    friend bool operator==(const ControlPlace&, const ControlPlace&) = default;
};

// The player's control options, mirrored from the persistent store; every change is written
// at once. Auto-fire and aim assist are off until the player turns them on; the aiming look
// sensitivity follows the look sensitivity until it is set on its own.
class ControlSet {
public:
    static constexpr const char* CONST_AUTOFIRE = "CONST_AUTOFIRE";
    static constexpr const char* CONST_AIMASSIST = "CONST_AIMASSIST";
    static constexpr const char* CONST_AIMASSIST_STRENGTH = "CONST_AIMASSIST_STRENGTH";
    static constexpr const char* CONST_LEFTHANDED = "CONST_LEFTHANDED";
    static constexpr const char* CONST_AIM_SENSITIVITY = "CONST_AIM_SENSITIVITY";
    // Per control, followed at once by the control's object name.
    static constexpr const char* CONST_HUDX = "CONST_HUDX";
    static constexpr const char* CONST_HUDY = "CONST_HUDY";
    static constexpr const char* CONST_HUDSCALE = "CONST_HUDSCALE";
    static constexpr const char* CONST_HUDALPHA = "CONST_HUDALPHA";

    static constexpr float kDefaultAssistStrength = 0.5f;
    // The aiming sensitivity reads this while it has never been set.
    static constexpr float kUnset = -1;

    bool AutoFire() const;
    void AutoFire(bool on) const;
    bool AimAssist() const;
    void AimAssist(bool on) const;
    // 0..1.
    float AimAssistStrength() const;
    void AimAssistStrength(float strength) const;
    bool LeftHanded() const;
    void LeftHanded(bool on) const;
    // The look sensitivity while the aim toggle is on; lookSensitivity until set.
    float AimSensitivity(float lookSensitivity) const;
    void SetAimSensitivity(float value) const;

    ControlPlace Place(std::string_view control) const;
    void Place(std::string_view control, const ControlPlace& place) const;
};

}  // namespace tf
