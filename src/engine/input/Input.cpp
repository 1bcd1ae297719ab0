/*
 * Keeps one process-wide record of touches, keys, mouse and gamepad, which the Inject calls write
 * and the getters read. Pointer changes pass through InjectPointer, which filters out those that
 * do not fit the finger's state, updates the touch list and then tells the listeners at once;
 * polling code sees the result until EndFrame. The left button of a free mouse takes the same path
 * as a finger. EndFrame has to run after the frame's readers, since it clears the edge flags and
 * deltas they look at. Nothing here locks, so calls belong on one thread.
 */
#include "engine/input/Input.h"

#include "engine/input/DeviceControl.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <vector>

namespace engine {

namespace {

// Held, pressed this frame, released this frame.
struct ButtonState {
    bool held = false;
    bool down = false;
    bool up = false;

    // Only a change of level raises a flag, so repeated presses do not count again. A press and
    // release within one frame leave held false with both down and up true, so a quick tap is
    // still noticed.
    void Set(bool pressed) {
        if (pressed == held) return;
        held = pressed;
        (pressed ? down : up) = true;
    }
    // Clears the edges only; held lasts until the release arrives.
    void EndFrame() { down = up = false; }
};

struct TouchRecord {
    Touch touch;
    // Lifted in the frame it went down: it shows Began now and Ended in the next frame.
    bool endPending = false;
};

// The comparison is strict: a trigger at exactly 0.5 is not pressed.
constexpr float kTriggerPressed = 0.5f;

// Works as an array index, and with Count as an array size, because the enumerators number from 0
// without gaps and Count comes last.
template <typename E>
constexpr std::size_t Index(E e) {
    return static_cast<std::size_t>(e);
}

struct InputState {
    // In the order the fingers went down, with at most one record per finger id: a new Down erases
    // a finished record of the same id.
    std::vector<TouchRecord> touches;
    std::array<ButtonState, Index(Key::Count)> keys{};
    // One slot per MouseButton value. The button getters and InjectMouseButton index with at(), so
    // a value outside 0..2 throws instead of reading past the end.
    std::array<ButtonState, 3> mouseButtons{};
    Vector2 mousePosition{0, 0};
    Vector2 mouseDelta{0, 0};
    float mouseScroll = 0;
    bool mouseCaptured = false;
    Input::Rumble rumble;
    std::array<float, Index(GamepadAxis::Count)> axes{};
    std::array<ButtonState, Index(GamepadButton::Count)> padButtons{};
    Vector2 windowSize{854, 480};
    std::vector<std::pair<int, Input::PointerListener>> listeners;
    // The listeners being told of an event, kept so that telling them allocates nothing.
    std::vector<std::pair<int, Input::PointerListener>> notifying;
    // Grows with each registration and survives Reset, so an old id cannot remove a newer
    // listener.
    int nextListenerId = 1;

    // The pointer leads into the vector, so adding or erasing touches may invalidate it. Null when
    // the id has no record.
    TouchRecord* Find(int id) {
        auto it =
            std::find_if(touches.begin(), touches.end(), [id](const TouchRecord& r) { return r.touch.fingerId == id; });
        return it == touches.end() ? nullptr : &*it;
    }
};

// Built on first use, so it is ready even for calls made during static initialization.
InputState& State() {
    static InputState state;
    return state;
}

void Notify(const PointerEvent& e) {
    InputState& s = State();
    // A copy, so that a listener may add or remove listeners; it is out of the state while the
    // listeners run, so an event one of them injects gets a copy of its own.
    auto listeners = std::move(s.notifying);
    listeners.assign(s.listeners.begin(), s.listeners.end());
    // Runs over the copy: a listener removed by an earlier one still gets this event, and one
    // added now first hears the next.
    for (const auto& [id, listener] : listeners) listener(e);
    listeners.clear();
    s.notifying = std::move(listeners);
}

// Whether the phase fits the finger's state. A record that has ended, or waits to end, counts as
// not down, so the same id may go down again before EndFrame removes it.
bool Known(PointerPhase phase, const TouchRecord* r) {
    const bool live = r && r->touch.phase != TouchPhase::Ended && !r->endPending;
    return phase == PointerPhase::Down ? !live : live;
}

}  // namespace

int Input::touchCount() { return static_cast<int>(State().touches.size()); }

// The reference points into the touch list and holds only until a pointer is injected or the frame
// ends. A negative index turns into a huge one, so at() throws for it too.
const Touch& Input::GetTouch(int index) { return State().touches.at(static_cast<std::size_t>(index)).touch; }

// The key getters do not check the range: Key::Count would read past the array, so callers with
// optional keys test for it first, as InputMapping does.
bool Input::GetKey(Key key) { return State().keys[Index(key)].held; }
bool Input::GetKeyDown(Key key) { return State().keys[Index(key)].down; }
bool Input::GetKeyUp(Key key) { return State().keys[Index(key)].up; }

bool Input::GetMouseButton(MouseButton button) { return State().mouseButtons.at(Index(button)).held; }
bool Input::GetMouseButtonDown(MouseButton button) { return State().mouseButtons.at(Index(button)).down; }
bool Input::GetMouseButtonUp(MouseButton button) { return State().mouseButtons.at(Index(button)).up; }
Vector2 Input::mousePosition() { return State().mousePosition; }
Vector2 Input::mouseDelta() { return State().mouseDelta; }
float Input::mouseScrollDelta() { return State().mouseScroll; }
bool Input::mouseCaptured() { return State().mouseCaptured; }

void Input::SetMouseCaptured(bool captured) {
    InputState& s = State();
    if (s.mouseCaptured == captured) return;
    // A held left button was a pointer on the UI: it lifts before the pointer goes away.
    if (captured && s.mouseButtons[Index(MouseButton::Left)].held)
        InjectPointer(kMousePointerId, PointerPhase::Up, s.mousePosition);
    // The left button itself may still be held here. If capture ends before it is released, the
    // later Move and Up find no live touch and InjectPointer drops them.
    s.mouseCaptured = captured;
    detail::SetSystemMouseCapture(captured);
}

// The clamped request is recorded whether or not a pad is there, so lastRumble can tell what was
// asked for.
void Input::RumbleGamepad(float low, float high, float seconds) {
    Rumble& r = State().rumble;
    r.low = std::clamp(low, 0.0f, 1.0f);
    r.high = std::clamp(high, 0.0f, 1.0f);
    // A negative time would have no valid conversion to the unsigned milliseconds below; 0.25 s
    // becomes 250.
    r.seconds = std::max(seconds, 0.0f);
    ++r.count;
    detail::RumbleActiveGamepad(r.low, r.high, static_cast<std::uint32_t>(r.seconds * 1000));
}

Input::Rumble Input::lastRumble() { return State().rumble; }

float Input::GetGamepadAxis(GamepadAxis axis) { return State().axes[Index(axis)]; }
bool Input::GetGamepadButton(GamepadButton button) { return State().padButtons[Index(button)].held; }
bool Input::GetGamepadButtonDown(GamepadButton button) { return State().padButtons[Index(button)].down; }

Vector2 Input::windowSize() { return State().windowSize; }
void Input::SetWindowSize(Vector2 size) { State().windowSize = size; }

void Input::InjectPointer(int pointerId, PointerPhase phase, Vector2 position) {
    InputState& s = State();
    TouchRecord* r = s.Find(pointerId);
    // A move or lift of a finger that is not down, or a second down, has nothing to change.
    if (!Known(phase, r)) return;
    // Known has passed, so r is not null in the Move and Up cases.
    switch (phase) {
        case PointerPhase::Down:
            // What is left here is a finished touch of the same id. Polling code then sees only
            // the new one, while listeners were told of both.
            if (r)
                std::erase_if(s.touches, [pointerId](const TouchRecord& t) { return t.touch.fingerId == pointerId; });
            s.touches.push_back({Touch{pointerId, position, {0, 0}, TouchPhase::Began}, false});
            break;
        case PointerPhase::Move:
            // Adds up over the frame: moves from x 10 to 13 and then to 18 leave a delta of 8.
            r->touch.deltaPosition += position - r->touch.position;
            r->touch.position = position;
            // Began outlasts moves in the same frame, or polling code would miss the start of the
            // touch.
            if (r->touch.phase != TouchPhase::Began) r->touch.phase = TouchPhase::Moved;
            break;
        case PointerPhase::Up:
            r->touch.deltaPosition += position - r->touch.position;
            r->touch.position = position;
            if (r->touch.phase == TouchPhase::Began)
                r->endPending = true;
            else
                r->touch.phase = TouchPhase::Ended;
            break;
    }
    // Comes last so that listeners reading Input see the new state. They may inject pointers
    // themselves and reallocate the list, so r must not be used after this.
    Notify({pointerId, phase, position});
}

void Input::InjectKey(Key key, bool down) {
    // Count stands for a key the engine does not know, as KeyOf returns it.
    if (key == Key::Count) return;
    State().keys[Index(key)].Set(down);
}

void Input::InjectMouseButton(MouseButton button, bool down) {
    InputState& s = State();
    ButtonState& b = s.mouseButtons.at(Index(button));
    if (b.held == down) return;
    b.Set(down);
    // Uses the stored position, so a caller with a newer one has to inject the motion first.
    if (button == MouseButton::Left && !s.mouseCaptured)
        InjectPointer(kMousePointerId, down ? PointerPhase::Down : PointerPhase::Up, s.mousePosition);
}

void Input::InjectMouseMotionRelative(Vector2 delta) { State().mouseDelta += delta; }

void Input::InjectMouseWheel(float steps) { State().mouseScroll += steps; }

void Input::InjectMouseMotion(Vector2 position) {
    InputState& s = State();
    if (s.mouseCaptured) return;
    if (position == s.mousePosition) return;
    // Measured from the old position, so this has to come before the assignment.
    s.mouseDelta += position - s.mousePosition;
    s.mousePosition = position;
    if (s.mouseButtons[Index(MouseButton::Left)].held) InjectPointer(kMousePointerId, PointerPhase::Move, position);
}

void Input::InjectGamepadAxis(GamepadAxis axis, float value) {
    InputState& s = State();
    const bool trigger = axis == GamepadAxis::LeftTrigger || axis == GamepadAxis::RightTrigger;
    // Also trims a stick value slightly below -1, which dividing SDL's -32768 by 32767 gives.
    value = std::clamp(value, trigger ? 0.0f : -1.0f, 1.0f);
    s.axes[Index(axis)] = value;
    // The trigger's button follows its axis. Values 0.4, 0.6, 0.7, 0.5 press it at 0.6 and release
    // it at 0.5; 0.7 changes nothing, as Set ignores an unchanged level.
    if (axis == GamepadAxis::LeftTrigger) s.padButtons[Index(GamepadButton::LeftTrigger)].Set(value > kTriggerPressed);
    if (axis == GamepadAxis::RightTrigger)
        s.padButtons[Index(GamepadButton::RightTrigger)].Set(value > kTriggerPressed);
}

void Input::InjectGamepadButton(GamepadButton button, bool down) {
    if (button == GamepadButton::Count) return;
    State().padButtons[Index(button)].Set(down);
}

int Input::AddPointerListener(PointerListener listener) {
    InputState& s = State();
    const int id = s.nextListenerId++;
    s.listeners.emplace_back(id, std::move(listener));
    return id;
}

void Input::RemovePointerListener(int id) {
    // An unknown id removes nothing.
    std::erase_if(State().listeners, [id](const auto& l) { return l.first == id; });
}

void Input::EndFrame() {
    InputState& s = State();
    // Ended touches go before pending ones become Ended; the other way round, a tap within one
    // frame would vanish without showing its end. Such a tap reads Began in frame 1 and Ended in
    // frame 2, and is erased when frame 2 ends.
    std::erase_if(s.touches, [](const TouchRecord& r) { return r.touch.phase == TouchPhase::Ended; });
    for (TouchRecord& r : s.touches) {
        r.touch.deltaPosition = {0, 0};
        if (r.endPending) {
            r.touch.phase = TouchPhase::Ended;
            r.endPending = false;
        } else {
            r.touch.phase = TouchPhase::Stationary;
        }
    }
    for (auto& k : s.keys) k.EndFrame();
    for (auto& b : s.mouseButtons) b.EndFrame();
    for (auto& b : s.padButtons) b.EndFrame();
    s.mouseDelta = {0, 0};
    s.mouseScroll = 0;
}

void Input::Reset() {
    // Touches and held buttons vanish without Up events, so the listeners are not told.
    InputState& s = State();
    auto listeners = std::move(s.listeners);
    const int nextId = s.nextListenerId;
    const Vector2 window = s.windowSize;
    // Must precede the assignment, which forgets that the mouse was captured and the cursor
    // hidden.
    if (s.mouseCaptured) detail::SetSystemMouseCapture(false);
    s = InputState{};
    s.listeners = std::move(listeners);
    s.nextListenerId = nextId;
    s.windowSize = window;
}

}  // namespace engine
