// SDL events turned into the engine's input: fingers get small ids of their own, the mouse
// is one more finger, game controllers are opened as they connect and the first one counts.
#include "engine/input/Input.h"

#include "engine/input/DeviceControl.h"

#include "engine/core/Log.h"

#include <SDL.h>

#include <algorithm>
#include <optional>
#include <vector>

namespace engine {

namespace {

// A finger is identified by device and finger id together, so equal finger ids on two touch
// devices stay apart.
struct FingerKey {
    SDL_TouchID touch;
    SDL_FingerID finger;
    friend bool operator==(const FingerKey&, const FingerKey&) = default;
};

struct SdlDevices {
    // The fingers now down, each with the small id that Input knows it by.
    std::vector<std::pair<FingerKey, int>> fingers;
    // Open handles, closed in HandleControllerDevice when their device goes. The front one drives
    // the game.
    std::vector<SDL_GameController*> controllers;  // in the order they connected
    // Drawable pixels per window unit (above 1 on high-density screens); mouse positions
    // come in window units and are turned into the pixels the UI lays out in.
    Vector2 pixelScale{1, 1};
};

SdlDevices& Devices() {
    static SdlDevices devices;
    return devices;
}

// The id of a finger that is down, or a new one (the lowest unused) for a finger going down.
std::optional<int> FingerId(const SDL_TouchFingerEvent& e, bool goingDown) {
    auto& fingers = Devices().fingers;
    const FingerKey key{e.touchId, e.fingerId};
    auto it = std::find_if(fingers.begin(), fingers.end(), [&](const auto& f) { return f.first == key; });
    // Motion and lift find the id given at the touch's start; a repeated down gets the same id
    // again.
    if (it != fingers.end()) return it->second;
    if (!goingDown) return std::nullopt;
    // Counts up to the first gap: with 0 and 2 in use the new finger gets 1.
    int id = 0;
    while (std::any_of(fingers.begin(), fingers.end(), [id](const auto& f) { return f.second == id; })) ++id;
    fingers.emplace_back(key, id);
    return id;
}

// Makes the id free for the next finger that goes down.
void ForgetFinger(int id) {
    std::erase_if(Devices().fingers, [id](const auto& f) { return f.second == id; });
}

void HandleFinger(const SDL_Event& event) {
    const SDL_TouchFingerEvent& e = event.tfinger;
    // Touches that SDL makes up from the mouse; the mouse is handled as itself.
    if (e.touchId == SDL_MOUSE_TOUCHID) return;
    const bool down = event.type == SDL_FINGERDOWN;
    const auto id = FingerId(e, down);
    // Motion or lift of a finger whose start was not recorded has no id and is dropped.
    if (!id) return;
    const Vector2 window = Input::windowSize();
    // SDL gives finger positions as fractions of the window: 0.5 across a width of 854 is pixel
    // 427.
    const Vector2 position{e.x * window.x, e.y * window.y};
    const PointerPhase phase =
        down ? PointerPhase::Down : (event.type == SDL_FINGERUP ? PointerPhase::Up : PointerPhase::Move);
    Input::InjectPointer(*id, phase, position);
    // Only after the event is injected, which still needs the id. A new finger may take it within
    // the same frame, since InjectPointer accepts a Down over a touch that has ended or is about
    // to.
    if (phase == PointerPhase::Up) ForgetFinger(*id);
}

// A pure scale without an offset, so it serves relative motion as well as positions: at scale 2,
// (100, 50) becomes (200, 100).
Vector2 MousePixels(Sint32 x, Sint32 y) {
    const Vector2 scale = Devices().pixelScale;
    return {static_cast<float>(x) * scale.x, static_cast<float>(y) * scale.y};
}

// The window's size in drawable pixels, and how they relate to window units.
void MeasureWindow(Uint32 windowId, Vector2 fallback) {
    // The sizes stay zero when the window is not found, which leads to the fallback below.
    int w = 0, h = 0, dw = 0, dh = 0;
    if (SDL_Window* window = SDL_GetWindowFromID(windowId)) {
        SDL_GetWindowSize(window, &w, &h);
        SDL_GL_GetDrawableSize(window, &dw, &dh);
    }
    // The window size divides below, so it must not be zero, as must neither drawable side.
    if (w > 0 && h > 0 && dw > 0 && dh > 0) {
        // A drawable width of 1600 on a window 800 wide gives a scale of 2.
        Devices().pixelScale = {static_cast<float>(dw) / static_cast<float>(w),
                                static_cast<float>(dh) / static_cast<float>(h)};
        Input::SetWindowSize({static_cast<float>(dw), static_cast<float>(dh)});
    } else if (fallback.x > 0 && fallback.y > 0) {
        // The scale keeps its last value here. A fallback of zero, as the shown event passes,
        // leaves the window size as it was.
        Input::SetWindowSize(fallback);
    }
}

std::optional<MouseButton> MouseButtonOf(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT: return MouseButton::Left;
        case SDL_BUTTON_RIGHT: return MouseButton::Right;
        case SDL_BUTTON_MIDDLE: return MouseButton::Middle;
        // Further buttons, such as those on the side, have no slot in Input and are ignored by the
        // caller.
        default: return std::nullopt;
    }
}

// Scancodes name places on the keyboard, not letters, which is what Key means too. The range cases
// rely on both enums listing A..Z, 1..9 and F1..F12 in the same unbroken order: scancode C is 2
// after A and so becomes Key::C. Reordering those runs in Key would map keys wrongly.
Key KeyOf(SDL_Scancode code) {
    if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z)
        return static_cast<Key>(static_cast<int>(Key::A) + (code - SDL_SCANCODE_A));
    // SDL numbers the digit row 1..9 and then 0.
    if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9)
        return static_cast<Key>(static_cast<int>(Key::Alpha1) + (code - SDL_SCANCODE_1));
    if (code >= SDL_SCANCODE_F1 && code <= SDL_SCANCODE_F12)
        return static_cast<Key>(static_cast<int>(Key::F1) + (code - SDL_SCANCODE_F1));
    switch (code) {
        case SDL_SCANCODE_0: return Key::Alpha0;
        case SDL_SCANCODE_SPACE: return Key::Space;
        case SDL_SCANCODE_RETURN: return Key::Return;
        case SDL_SCANCODE_ESCAPE: return Key::Escape;
        case SDL_SCANCODE_TAB: return Key::Tab;
        case SDL_SCANCODE_BACKSPACE: return Key::Backspace;
        case SDL_SCANCODE_LSHIFT: return Key::LeftShift;
        case SDL_SCANCODE_RSHIFT: return Key::RightShift;
        case SDL_SCANCODE_LCTRL: return Key::LeftControl;
        case SDL_SCANCODE_RCTRL: return Key::RightControl;
        case SDL_SCANCODE_LALT: return Key::LeftAlt;
        case SDL_SCANCODE_RALT: return Key::RightAlt;
        case SDL_SCANCODE_UP: return Key::UpArrow;
        case SDL_SCANCODE_DOWN: return Key::DownArrow;
        case SDL_SCANCODE_LEFT: return Key::LeftArrow;
        case SDL_SCANCODE_RIGHT: return Key::RightArrow;
        // InjectKey ignores Count, so unmapped keys have no effect.
        default: return Key::Count;
    }
}

std::optional<GamepadAxis> AxisOf(Uint8 axis) {
    switch (axis) {
        case SDL_CONTROLLER_AXIS_LEFTX: return GamepadAxis::LeftX;
        case SDL_CONTROLLER_AXIS_LEFTY: return GamepadAxis::LeftY;
        case SDL_CONTROLLER_AXIS_RIGHTX: return GamepadAxis::RightX;
        case SDL_CONTROLLER_AXIS_RIGHTY: return GamepadAxis::RightY;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT: return GamepadAxis::LeftTrigger;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: return GamepadAxis::RightTrigger;
        default: return std::nullopt;
    }
}

// The triggers are missing because SDL reports them as axes; InjectGamepadAxis derives their
// buttons.
std::optional<GamepadButton> ButtonOf(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A: return GamepadButton::A;
        case SDL_CONTROLLER_BUTTON_B: return GamepadButton::B;
        case SDL_CONTROLLER_BUTTON_X: return GamepadButton::X;
        case SDL_CONTROLLER_BUTTON_Y: return GamepadButton::Y;
        case SDL_CONTROLLER_BUTTON_BACK: return GamepadButton::Back;
        case SDL_CONTROLLER_BUTTON_START: return GamepadButton::Start;
        case SDL_CONTROLLER_BUTTON_LEFTSTICK: return GamepadButton::LeftStick;
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return GamepadButton::RightStick;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return GamepadButton::LeftShoulder;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return GamepadButton::RightShoulder;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return GamepadButton::DPadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return GamepadButton::DPadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return GamepadButton::DPadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return GamepadButton::DPadRight;
        default: return std::nullopt;
    }
}

// Whether an event comes from the controller that drives the game (the first connected).
bool FromActiveController(SDL_JoystickID instance) {
    const auto& controllers = Devices().controllers;
    // Compares instance ids, which stay with a device while it is connected, unlike its index in
    // the device list.
    return !controllers.empty() &&
           SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controllers.front())) == instance;
}

// Injects rest values instead of wiping the state, so each button that was held also raises its
// released flag for this frame.
void ReleaseGamepad() {
    for (int a = 0; a < static_cast<int>(GamepadAxis::Count); ++a)
        Input::InjectGamepadAxis(static_cast<GamepadAxis>(a), 0);
    for (int b = 0; b < static_cast<int>(GamepadButton::Count); ++b)
        Input::InjectGamepadButton(static_cast<GamepadButton>(b), false);
}

void HandleControllerDevice(const SDL_Event& event) {
    auto& controllers = Devices().controllers;
    if (event.type == SDL_CONTROLLERDEVICEADDED) {
        // In an added event, which is a device index, as opening needs; in the removed event below
        // it is an instance id. A controller that fails to open is left out.
        if (SDL_GameController* c = SDL_GameControllerOpen(event.cdevice.which)) controllers.push_back(c);
        return;
    }
    // Asked before the handle is closed and erased, since it looks at the front controller.
    const bool wasActive = FromActiveController(event.cdevice.which);
    auto it = std::find_if(controllers.begin(), controllers.end(), [&](SDL_GameController* c) {
        return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c)) == event.cdevice.which;
    });
    // A device that was not opened here has nothing to close.
    if (it == controllers.end()) return;
    SDL_GameControllerClose(*it);
    controllers.erase(it);
    // The next controller, if there is one, now becomes active. Without this, a stick or button
    // held at the moment of unplugging would stay held.
    if (wasActive) ReleaseGamepad();
}

// With a window up, game controllers are reported: those connected now and later arrive as
// device-added events. The subsystem is SDL's, shared with whoever else starts it.
void StartControllers() {
    static bool tried = false;
    if (tried) return;
    // Set before the attempt, so a failure is logged once and not tried again each time a window
    // is shown.
    tried = true;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        Log::Warningf("Gamepads are not available: {}", SDL_GetError());
}

// Keys and gamepad buttons would stick while another window has the focus (SDL sends their
// releases there). The mouse is captured while a button is held, so its release still comes.
void ReleaseKeysAndGamepad() {
    // Keys that are not held are unaffected; held ones also get their released flag.
    for (int k = 0; k < static_cast<int>(Key::Count); ++k) Input::InjectKey(static_cast<Key>(k), false);
    ReleaseGamepad();
}

}  // namespace

namespace detail {

void SetSystemMouseCapture(bool captured) {
    // Without SDL's video subsystem there is no cursor to capture, as in headless runs.
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
    if (SDL_SetRelativeMouseMode(captured ? SDL_TRUE : SDL_FALSE) != 0)
        Log::Warningf("The mouse cannot be captured: {}", SDL_GetError());
}

void RumbleActiveGamepad(float low, float high, std::uint32_t milliseconds) {
    // Expects strengths already within 0..1, as Input::RumbleGamepad clamps them; beyond that the
    // 16-bit conversion would not hold the value. 1 becomes 65535 and 0.5 becomes 32767.
    const auto& controllers = Devices().controllers;
    if (controllers.empty()) return;
    // A pad without motors says so; nothing more is to be done about it.
    SDL_GameControllerRumble(controllers.front(), static_cast<Uint16>(low * 65535), static_cast<Uint16>(high * 65535),
                             milliseconds);
}

}  // namespace detail

// Sorts events by type and passes them to the Inject calls, so real devices and scripted input
// follow the same rules. Types not listed are ignored.
void Input::HandleSdlEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: HandleFinger(event); break;
        case SDL_MOUSEMOTION:
            // SDL also makes up mouse events from touches. Those fingers already arrive as finger
            // events, so taking both would count each touch twice.
            if (event.motion.which == SDL_TOUCH_MOUSEID) break;
            // A captured mouse reports only how far it moved, so its stored position stays where
            // it was.
            if (mouseCaptured())
                InjectMouseMotionRelative(MousePixels(event.motion.xrel, event.motion.yrel));
            else
                InjectMouseMotion(MousePixels(event.motion.x, event.motion.y));
            break;
        case SDL_MOUSEWHEEL:
            // A flipped wheel reports the opposite sign; negating it keeps positive as away from
            // the user.
            if (event.wheel.which != SDL_TOUCH_MOUSEID)
                InjectMouseWheel(static_cast<float>(event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y
                                                                                                    : event.wheel.y));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.which == SDL_TOUCH_MOUSEID) break;
            if (auto button = MouseButtonOf(event.button.button)) {
                // Moves the mouse first, because InjectMouseButton puts the pointer event at the
                // stored position; a click would otherwise land where the last motion ended.
                if (!mouseCaptured()) InjectMouseMotion(MousePixels(event.button.x, event.button.y));
                InjectMouseButton(*button, event.type == SDL_MOUSEBUTTONDOWN);
            }
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // Repeats are no new presses. Set would ignore them for a held key, but after the keys
            // were released on focus loss a repeat could count as a fresh press.
            if (!event.key.repeat) InjectKey(KeyOf(event.key.keysym.scancode), event.type == SDL_KEYDOWN);
            break;
        case SDL_CONTROLLERDEVICEADDED:
        case SDL_CONTROLLERDEVICEREMOVED: HandleControllerDevice(event); break;
        case SDL_CONTROLLERAXISMOTION:
            // Only the active controller counts, so a second pad cannot disturb the first one's
            // sticks.
            if (auto axis = AxisOf(event.caxis.axis); axis && FromActiveController(event.caxis.which))
                InjectGamepadAxis(*axis, static_cast<float>(event.caxis.value) / 32767.0f);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            if (auto button = ButtonOf(event.cbutton.button); button && FromActiveController(event.cbutton.which))
                InjectGamepadButton(*button, event.type == SDL_CONTROLLERBUTTONDOWN);
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                // The event's own size is the fallback for when the window cannot be measured.
                MeasureWindow(event.window.windowID,
                              {static_cast<float>(event.window.data1), static_cast<float>(event.window.data2)});
            } else if (event.window.event == SDL_WINDOWEVENT_SHOWN) {
                // No size event comes with the window's first showing.
                MeasureWindow(event.window.windowID, {0, 0});
                // Called each time a window is shown, but only the first call does anything.
                StartControllers();
            } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
                ReleaseKeysAndGamepad();
            break;
        default: break;
    }
}

}  // namespace engine
