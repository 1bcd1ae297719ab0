#include "ui/DesktopControls.h"

#include "engine/core/Time.h"
#include "ui/PlayControll.h"
#include "ui/TouchItem.h"
#include "ui/TouchMove.h"
#include "ui/TouchRotate.h"

namespace tf {
namespace {

using engine::GamepadButton;
using engine::Key;

struct ButtonAction {
    const char* name;
    engine::ActionBinding binding;
    void (PlayControll::*press)();
};

const ButtonAction kButtonActions[] = {
    {"Jump", {Key::Space, Key::Count, GamepadButton::A}, &PlayControll::Jump},
    {"Crouch", {Key::C, Key::LeftControl, GamepadButton::B}, &PlayControll::Crouch},
    {"Aim", {Key::E, Key::Count, GamepadButton::LeftTrigger}, &PlayControll::Aim},
    {"Reload", {Key::R, Key::Count, GamepadButton::X}, &PlayControll::CurrentWeaponReload},
    {"SwitchWeapon", {Key::Q, Key::Tab, GamepadButton::Y}, &PlayControll::SwitchWeapon},
    {"Grenade", {Key::G, Key::Count, GamepadButton::RightShoulder}, &PlayControll::GunSwitchGrenade},
};

}  // namespace

engine::InputBindings DesktopControls::DefaultBindings() {
    engine::InputBindings bindings;
    for (const ButtonAction& a : kButtonActions) bindings.actions.emplace(a.name, a.binding);
    return bindings;
}

void DesktopControls::Update() {
    if (TouchMove* move = TouchMove::Instance.Get()) move->Steer(mapping.MoveVector());

    TouchRotate* look = TouchRotate::Instance.Get();
    if (look && look->isActiveAndEnabled()) {
        const engine::Vector2 delta = mapping.LookDelta(engine::Time::deltaTime());
        if (delta.x != 0 || delta.y != 0) TouchItem::Look(delta, look->PlayerBady.Get(), look->PlayerHealth.Get());
        // Pressing fire acts as a finger going down on the fire button, releasing it as lifting it.
        const bool held = mapping.FireHeld();
        if (held && !firing_) look->isShoot = true;
        if (!held && firing_) look->isShoot = false;
        firing_ = held;
    } else {
        firing_ = false;
    }

    PlayControll* panel = PlayControll::Instance.Get();
    if (!panel || !panel->gameObject().activeInHierarchy()) return;
    for (const ButtonAction& a : kButtonActions)
        if (mapping.ActionDown(a.name)) (panel->*a.press)();
}

}  // namespace tf
