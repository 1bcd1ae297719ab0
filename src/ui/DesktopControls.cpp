/*
 * Turns keyboard, mouse and pad input into the same actions the touch controls give. One table
 * ties each named action to its default keys, its pad button and the on-screen button it presses,
 * and it feeds the bindings, the legend and the per-frame presses. Each frame Update notes the
 * device in use, captures or frees the mouse, steers the joystick, then handles look and fire, and
 * presses buttons last. Fire is sent only when it changes, and firing_ carries the last state from
 * frame to frame. The panels and their buttons are looked up at the moment of use, so a panel that
 * is absent makes its actions do nothing.
 */
#include "ui/DesktopControls.h"

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "ui/GamePanel.h"
#include "ui/PlayControll.h"
#include "ui/TouchItem.h"
#include "ui/TouchMove.h"
#include "ui/TouchRotate.h"

#include <cmath>

namespace tf {
namespace {

using engine::GamepadButton;
using engine::Input;
using engine::Key;
using engine::MouseButton;

constexpr MouseButton kAimMouseButton = MouseButton::Right;
// DefaultBindings, MoveInput and Legend all look the run action up by this name. It has no row in
// kButtonActions because it is held to change the walk, and presses no button.
constexpr const char* kRun = "Run";
constexpr const char* kAim = "Aim";
constexpr const char* kSwitchWeapon = "SwitchWeapon";

engine::Button* Hud(engine::Handle<engine::Button> GamePanel::*button) {
    GamePanel* hud = GamePanel::Instance.Get();
    return hud ? (hud->*button).Get() : nullptr;
}

engine::Button* Controls(engine::Handle<engine::Button> PlayControll::*button) {
    PlayControll* panel = PlayControll::Instance.Get();
    return panel ? (panel->*button).Get() : nullptr;
}

// An action presses one button of the touch controls or the HUD.
struct ButtonAction {
    const char* name;
    const char* label;  // for the legend
    engine::ActionBinding binding;
    // A function instead of a stored pointer: the table is built before any panel need exist, and
    // each press finds the button the current panel holds.
    engine::Button* (*button)();
};

// Key::Count stands for "no key" here. Aim therefore has no key in the table, and the right mouse
// button is handled apart in PressButtons.
const ButtonAction kButtonActions[] = {
    {"Jump", "Jump", {Key::Space, Key::Count, GamepadButton::A}, [] { return Controls(&PlayControll::btnJump); }},
    {"Crouch",
     "Crouch",
     {Key::C, Key::LeftControl, GamepadButton::B},
     [] { return Controls(&PlayControll::btnCrouch); }},
    {"Reload", "Reload", {Key::R, Key::Count, GamepadButton::X}, [] { return Controls(&PlayControll::btnReload); }},
    {"Grenade",
     "Grenade",
     {Key::G, Key::Count, GamepadButton::RightShoulder},
     [] { return Controls(&PlayControll::btnGrenade); }},
    {kSwitchWeapon,
     "Switch weapon",
     {Key::Q, Key::Tab, GamepadButton::LeftShoulder},
     [] { return Controls(&PlayControll::btnWeapon); }},
    {kAim, "Aim", {Key::Count, Key::Count, GamepadButton::LeftTrigger}, [] { return Controls(&PlayControll::btnAim); }},
    {"Medikit", "Medical kit", {Key::E, Key::Count, GamepadButton::Y}, [] { return Hud(&GamePanel::btnMedikit); }},
    {"Pause", "Pause", {Key::Escape, Key::Count, GamepadButton::Start}, [] { return Hud(&GamePanel::btnPause); }},
};

// Presses a button as a tap on it would, if it can be tapped now.
void Press(engine::Button* button) {
    if (button && button->IsInteractable()) button->onClick.Invoke();
}

// The empty result matters: Legend leaves out an action whose key has no name here, which includes
// Key::Count.
std::string KeyName(Key key) {
    switch (key) {
        case Key::Space: return "Space";
        case Key::Escape: return "Esc";
        case Key::Tab: return "Tab";
        case Key::LeftShift: return "Shift";
        case Key::LeftControl: return "Ctrl";
        default: break;
    }
    // Counts on the letters being consecutive in Key: C is two after A, so 'A' + 2 gives "C".
    if (key >= Key::A && key <= Key::Z)
        return std::string(1, static_cast<char>('A' + (static_cast<int>(key) - static_cast<int>(Key::A))));
    return {};
}

const char* PadName(GamepadButton button) {
    switch (button) {
        case GamepadButton::A: return "A";
        case GamepadButton::B: return "B";
        case GamepadButton::X: return "X";
        case GamepadButton::Y: return "Y";
        case GamepadButton::Start: return "Start";
        case GamepadButton::LeftShoulder: return "LB";
        case GamepadButton::RightShoulder: return "RB";
        case GamepadButton::LeftTrigger: return "LT";
        case GamepadButton::RightTrigger: return "RT";
        case GamepadButton::LeftStick: return "L3";
        default: return "";
    }
}

// Whether the battle is being played: the controls are up, the look area takes input and
// the clock runs.
bool Playing() {
    const PlayControll* panel = PlayControll::Instance.Get();
    const TouchRotate* look = TouchRotate::Instance.Get();
    // The null checks come before the calls they guard. Update relies on this too: when the result
    // is true, TouchRotate's instance exists and may be used without another check.
    return panel && panel->gameObject().activeInHierarchy() && look && look->isActiveAndEnabled() &&
           engine::Time::timeScale() > 0;
}

}  // namespace

engine::InputBindings DesktopControls::DefaultBindings() {
    engine::InputBindings bindings;
    // emplace keeps the first entry under a name, so two table rows with the same name would leave
    // the second binding unused.
    for (const ButtonAction& a : kButtonActions) bindings.actions.emplace(a.name, a.binding);
    bindings.actions.emplace(kRun, engine::ActionBinding{Key::LeftShift, Key::RightShift, GamepadButton::LeftStick});
    // The right button aims; a free mouse looks while the middle one is held.
    bindings.lookButton = MouseButton::Middle;
    return bindings;
}

bool DesktopControls::PauseDown() {
    // Built once, at the first call, from the defaults. It needs no DesktopControls object, and
    // changes to a component's own mapping don't reach it.
    static const engine::InputMapping keys{DefaultBindings()};
    return keys.ActionDown("Pause");
}

// Starts from fixed rows for what the table can't describe (sticks, mouse, the four move keys),
// then adds the table's actions in their order, with Run last.
std::vector<DesktopControls::LegendRow> DesktopControls::Legend(bool gamepad) {
    using Kind = LegendCap::Kind;
    std::vector<LegendRow> rows;
    if (gamepad) {
        rows = {
            {"Move", {{Kind::PadStick, "L"}}}, {"Look", {{Kind::PadStick, "R"}}}, {"Fire", {{Kind::PadButton, "RT"}}}};
    } else {
        rows = {{"Move", {{Kind::Key, "W"}, {Kind::Key, "A"}, {Kind::Key, "S"}, {Kind::Key, "D"}}},
                {"Look", {{Kind::Mouse, ""}}},
                {"Fire", {{Kind::Mouse, "left"}}},
                {"Aim", {{Kind::Mouse, "right"}}},
                {"Switch weapon", {{Kind::Mouse, "wheel"}, {Kind::Key, "Q"}}}};
    }
    const engine::InputBindings bindings = DefaultBindings();
    auto add = [&](const char* label, const engine::ActionBinding& b) {
        const std::string name = gamepad ? PadName(b.button) : KeyName(b.key);
        // For the keyboard this drops Aim, which has no key; its row with the right mouse button
        // is already among the fixed ones. Only the first key is shown, so Crouch is listed with C
        // and not with Ctrl.
        if (!name.empty()) rows.push_back({label, {{gamepad ? Kind::PadButton : Kind::Key, name}}});
    };
    // The keyboard's fixed rows already list the weapon switch, with wheel and Q together, so
    // adding it here would show it twice. The string_view makes this a comparison of the text, not
    // of pointers.
    for (const ButtonAction& a : kButtonActions)
        if (gamepad || a.name != std::string_view(kSwitchWeapon)) add(a.label, a.binding);
    add("Run", bindings.actions.at(kRun));
    return rows;
}

void DesktopControls::RumbleForHit() { Input::RumbleGamepad(kHitRumble, kHitRumble, kHitRumbleSeconds); }

engine::Vector2 DesktopControls::MoveInput() const {
    engine::Vector2 move = mapping.MoveVector();
    const float length = std::sqrt(move.x * move.x + move.y * move.y);
    // Leaving here keeps the divisions below from dividing by zero.
    if (length == 0) return move;
    // Keys walk unless Run is held; a stick is as far as it is pushed, and runs fully pushed
    // as the touch joystick does.
    const bool stick = Input::GetGamepadAxis(engine::GamepadAxis::LeftX) != 0 ||
                       Input::GetGamepadAxis(engine::GamepadAxis::LeftY) != 0;
    // Run stretches any push to full length: (0.3, 0.4) has length 0.5 and becomes (0.6, 0.8).
    if (mapping.ActionHeld(kRun)) return move / length;
    // Scaling by the length keeps diagonals no faster than straight moves: (0, 1) becomes (0,
    // 0.75), and (1, 1) becomes about (0.53, 0.53), also 0.75 long.
    if (!stick && length > kWalkReach) return move * (kWalkReach / length);
    return move;
}

// The mouse and keys are checked after the pad, so they win when both are used in one frame. With
// no input at all, padInUse keeps its value.
void DesktopControls::NoteDevice() {
    for (int b = 0; b < static_cast<int>(GamepadButton::Count); ++b)
        if (Input::GetGamepadButton(static_cast<GamepadButton>(b))) padInUse = true;
    // An axis has to pass half its reach, so a stick resting slightly off centre doesn't switch
    // the legend to the pad.
    for (int a = 0; a < static_cast<int>(engine::GamepadAxis::Count); ++a)
        if (std::abs(Input::GetGamepadAxis(static_cast<engine::GamepadAxis>(a))) > 0.5f) padInUse = true;
    const engine::Vector2 mouse = Input::mouseDelta();
    if (mouse.x != 0 || mouse.y != 0 || Input::GetMouseButton(MouseButton::Left)) padInUse = false;
    for (int k = 0; k < static_cast<int>(Key::Count); ++k)
        if (Input::GetKeyDown(static_cast<Key>(k))) padInUse = false;
}

void DesktopControls::Update() {
    NoteDevice();
    const bool playing = Playing();
    // Set anew each frame, so the mouse is freed on the first update after play stops, whatever
    // stopped it.
    Input::SetMouseCaptured(playing && captureMouse);

    if (TouchMove* move = TouchMove::Instance.Get()) move->Steer(MoveInput());

    TouchRotate* look = TouchRotate::Instance.Get();
    if (playing) {
        const engine::Vector2 delta = mapping.LookDelta(engine::Time::deltaTime());
        if (delta.x != 0 || delta.y != 0) TouchItem::Look(delta, look->PlayerBady.Get(), look->PlayerHealth.Get());
        // Pressing fire acts as a finger going down on the fire button, releasing it as lifting it.
        const bool held = mapping.FireHeld();
        // isShoot is written only when the held state changes. In between, a value set elsewhere,
        // such as by a finger on the fire button, is left as it is.
        if (held && !firing_) look->isShoot = true;
        if (!held && firing_) look->isShoot = false;
        firing_ = held;
    } else {
        // Play stopped with fire held: the shot is released here, since the branch above no longer
        // runs. The look area may be gone by now, hence the check.
        if (firing_ && look) look->isShoot = false;
        firing_ = false;
    }

    PlayControll* panel = PlayControll::Instance.Get();
    // The clock isn't checked here, unlike in Playing, so the actions still reach their buttons
    // whenever the controls are up.
    if (!panel || !panel->gameObject().activeInHierarchy() || engine::Time::frameCount() == enabledFrame_) return;
    PressButtons();
}

void DesktopControls::OnEnable() { enabledFrame_ = engine::Time::frameCount(); }

void DesktopControls::PressButtons() const {
    for (const ButtonAction& a : kButtonActions)
        if (mapping.ActionDown(a.name)) Press(a.button());
    // While the mouse is free, its clicks and wheel belong to the panels and must not aim or
    // switch weapons.
    if (Input::mouseCaptured()) {
        if (Input::GetMouseButtonDown(kAimMouseButton)) Press(Controls(&PlayControll::btnAim));
        // The wheel's direction and distance don't count: any turn within a frame is one press.
        if (Input::mouseScrollDelta() != 0) Press(Controls(&PlayControll::btnWeapon));
    }
}

// Update won't run while disabled, so a held shot has to be ended here. If this component didn't
// start the shot, isShoot is left alone.
void DesktopControls::OnDisable() {
    if (firing_)
        if (TouchRotate* look = TouchRotate::Instance.Get()) look->isShoot = false;
    firing_ = false;
    Input::SetMouseCaptured(false);
}

}  // namespace tf
