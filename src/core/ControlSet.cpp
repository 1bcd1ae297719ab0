/*
 * Reads and writes the control options directly through StoreAccess. The class holds no values of
 * its own, which is why even the setters are const and separate instances agree with each other.
 */
#include "core/ControlSet.h"

#include "core/StoreAccess.h"

#include <algorithm>

namespace tf {
namespace {

// Joins prefix and control name without a separator: "CONST_HUDX" and "Fire" give
// "CONST_HUDXFire".
std::string Key(const char* prefix, std::string_view control) { return std::string(prefix).append(control); }

}  // namespace

bool ControlSet::AutoFire() const { return StoreAccess::GetBool(CONST_AUTOFIRE, false); }
void ControlSet::AutoFire(bool on) const { StoreAccess::SetBool(CONST_AUTOFIRE, on); }
bool ControlSet::AimAssist() const { return StoreAccess::GetBool(CONST_AIMASSIST, false); }
void ControlSet::AimAssist(bool on) const { StoreAccess::SetBool(CONST_AIMASSIST, on); }

float ControlSet::AimAssistStrength() const {
    // Limited on reading as well as on writing, so an out-of-range value already in the store
    // can't reach the aiming code.
    return std::clamp(StoreAccess::GetFloat(CONST_AIMASSIST_STRENGTH, kDefaultAssistStrength), 0.0f, 1.0f);
}
void ControlSet::AimAssistStrength(float strength) const {
    StoreAccess::SetFloat(CONST_AIMASSIST_STRENGTH, std::clamp(strength, 0.0f, 1.0f));
}

bool ControlSet::LeftHanded() const { return StoreAccess::GetBool(CONST_LEFTHANDED, false); }
void ControlSet::LeftHanded(bool on) const { StoreAccess::SetBool(CONST_LEFTHANDED, on); }

float ControlSet::AimSensitivity(float lookSensitivity) const {
    const float stored = StoreAccess::GetFloat(CONST_AIM_SENSITIVITY, kUnset);
    // A negative value means not set. The setter raises negatives to 0, so a sensitivity of 0 is a
    // real choice and doesn't fall back.
    return stored < 0 ? lookSensitivity : stored;
}
void ControlSet::SetAimSensitivity(float value) const {
    StoreAccess::SetFloat(CONST_AIM_SENSITIVITY, std::max(value, 0.0f));
}

ControlPlace ControlSet::Place(std::string_view control) const {
    ControlPlace p;
    p.x = StoreAccess::GetFloat(Key(CONST_HUDX, control), 0);
    p.y = StoreAccess::GetFloat(Key(CONST_HUDY, control), 0);
    p.scale = std::clamp(StoreAccess::GetFloat(Key(CONST_HUDSCALE, control), 1), 0.5f, 2.0f);
    p.alpha = std::clamp(StoreAccess::GetFloat(Key(CONST_HUDALPHA, control), 1), 0.15f, 1.0f);
    return p;
}

// Stores the values as given; the reading overload limits size and opacity, so a scale stored as 3
// reads back as 2.
void ControlSet::Place(std::string_view control, const ControlPlace& place) const {
    StoreAccess::SetFloat(Key(CONST_HUDX, control), place.x);
    StoreAccess::SetFloat(Key(CONST_HUDY, control), place.y);
    StoreAccess::SetFloat(Key(CONST_HUDSCALE, control), place.scale);
    StoreAccess::SetFloat(Key(CONST_HUDALPHA, control), place.alpha);
}

}  // namespace tf
