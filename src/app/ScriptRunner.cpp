/*
 * Plays a parsed script against the live world, driven by one AfterFrame call per frame. Each step
 * enters through Begin; if it needs frames, Continue is called after each later frame until it
 * reports Done, and then the next step begins in the same call. Taps and drags inject pointer
 * events for one finger, whose position and state are kept between frames, while checks read
 * objects, labels and stored values at once. The first failure freezes the script at its step and
 * writes the report.
 */
#include "app/ScriptRunner.h"

#include "app/ScriptTargets.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/WallClock.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/io/PrefsStore.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiHierarchy.h"
#include "engine/ui/UiSystem.h"

#include <fmt/format.h>

#include <chrono>
#include <filesystem>

namespace tf::app {
namespace {

using Kind = ScriptStep::Kind;

// Sums of frame times meet a whole number of seconds only within rounding.
constexpr double kTimeSlack = 1e-6;

// The label of an element: a text on it, else the first one below it.
const engine::Text* LabelOf(const engine::Object& o) {
    if (const auto* text = o.GetComponent<engine::Text>()) return text;
    return o.GetComponentInChildren<engine::Text>(true);
}

// The outermost canvas above an element.
const engine::Canvas* CanvasOf(const engine::Object& o) {
    // The walk goes on to the root, so a canvas found higher up replaces a nested one.
    const engine::Canvas* outer = nullptr;
    for (const engine::Object* at = &o; at; at = at->parent())
        if (const auto* c = at->GetComponent<engine::Canvas>()) outer = c;
    return outer;
}

// An object counts as within itself, and a null inner object is within nothing.
bool Within(const engine::Object* inner, const engine::Object* outer) {
    for (const engine::Object* at = inner; at; at = at->parent())
        if (at == outer) return true;
    return false;
}

}  // namespace

ScriptRunner::ScriptRunner(engine::World& world, std::vector<ScriptStep> steps)
    : world_(world), steps_(std::move(steps)) {}

ScriptRunner::~ScriptRunner() {
    // A finger left down would hold its element into a later run of the same process.
    if (fingerDown_) engine::Input::InjectPointer(kFinger, engine::PointerPhase::Up, tapPoint_);
}

// Steps that need no frame run back to back in one call, so a row of checks all sees the same
// frame. An empty script is finished from the start and reports ok with 0 steps on the first call.
void ScriptRunner::AfterFrame() {
    while (!finished()) {
        const ScriptStep& step = steps_[next_];
        const Progress progress = begun_ ? Continue(step) : Begin(step);
        // Must come before the progress is looked at: failing steps also return Done, and
        // advancing next_ would lose the step that failed.
        if (failed_) return;
        if (progress == Progress::NeedsFrames) {
            begun_ = true;
            return;
        }
        begun_ = false;
        ++next_;
    }
    // The empty report is the sign that the script has just ended; later calls leave the text as
    // it is.
    if (!failed_ && report_.empty()) report_ = fmt::format("script: ok, {} steps", steps_.size());
}

// Does nothing once the script is finished, which keeps the existing report. The check also guards
// Fail, which reads steps_[next_] and would run past the end after the last step.
void ScriptRunner::Interrupt(const std::string& why) {
    if (!finished()) Fail(why);
}

void ScriptRunner::Fail(const std::string& why) {
    failed_ = true;
    report_ = fmt::format("script: line {}: {}", steps_[next_].line, why);
}

// For steps that need their target now. Wait-for calls FindTarget itself, since a missing target
// must not fail it at once.
engine::Object* ScriptRunner::Target(const ScriptStep& step) {
    const TargetLookup found = FindTarget(world_, step.target);
    if (!found.object) Fail(found.why);
    return found.object;
}

ScriptRunner::Progress ScriptRunner::Begin(const ScriptStep& step) {
    switch (step.kind) {
        case Kind::Tap: return BeginTap(step);
        case Kind::Drag: return BeginDrag(step);
        case Kind::Wait:
            remaining_ = step.seconds;
            // A wait of zero seconds is done without a frame. The frame just played is not
            // counted: the first time taken off is that of the next one.
            return remaining_ > kTimeSlack ? Progress::NeedsFrames : Progress::Done;
        case Kind::WaitFor: {
            // The time limit is set even if the target is already active. With a limit of 0 the
            // target still gets one more frame, because only ContinueWaitFor can fail the step.
            remaining_ = step.seconds;
            const engine::Object* o = FindTarget(world_, step.target).object;
            return o && o->activeInHierarchy() ? Progress::Done : Progress::NeedsFrames;
        }
        case Kind::ExpectText:
        case Kind::ExpectTextNot: ExpectText(step); return Progress::Done;
        case Kind::ExpectActive:
        case Kind::ExpectInactive:
            // A target that cannot be found fails both checks; absent is not taken for inactive.
            if (const engine::Object* o = Target(step)) {
                const bool wanted = step.kind == Kind::ExpectActive;
                if (o->activeInHierarchy() != wanted)
                    Fail(fmt::format("{} is {}", step.target.written, wanted ? "inactive" : "active"));
            }
            return Progress::Done;
        case Kind::ExpectInteractable:
        case Kind::ExpectNotInteractable: ExpectInteractable(step); return Progress::Done;
        case Kind::ExpectPref: ExpectPref(step); return Progress::Done;
        case Kind::Clock:
            // The cast drops any fraction, so 90.7 shifts the clock by 90 whole seconds.
            engine::WallClock::Shift(std::chrono::seconds(static_cast<long long>(step.seconds)));
            return Progress::Done;
        case Kind::Screenshot: return BeginScreenshot(step);
    }
    return Progress::Done;
}

ScriptRunner::Progress ScriptRunner::Continue(const ScriptStep& step) {
    switch (step.kind) {
        case Kind::Tap: return ContinueTap(step);
        case Kind::Drag: return ContinueDrag();
        case Kind::Wait: {
            // While the game is paused its clock stands still; the frames' own time counts then.
            const engine::Clock& clock = world_.clock();
            remaining_ -= clock.timeScale > 0 ? clock.deltaTime : clock.unscaledDeltaTime;
            // Taking 0.1 off 1.0 ten times in doubles leaves about 1.4e-16 rather than 0; without
            // the slack such a wait would last one frame too long.
            return remaining_ > kTimeSlack ? Progress::NeedsFrames : Progress::Done;
        }
        case Kind::WaitFor: return ContinueWaitFor(step);
        case Kind::Screenshot: {
            const auto* render = world_.GetSystem<engine::RenderSystem>();
            // There is no time limit here: until the renderer is done the step keeps waiting, and
            // only Interrupt ends it.
            if (!render || !render->screenshotDone()) return Progress::NeedsFrames;
            std::error_code error;
            // The overload with an error code does not throw; a path that cannot be examined gives
            // false and fails the step like a missing file.
            if (!std::filesystem::exists(step.text, error))
                Fail(fmt::format("the screenshot {} was not written", step.text));
            return Progress::Done;
        }
        default: return Progress::Done;
    }
}

// Shared start of taps and drags. All checks come before the pointer event, so on failure no
// finger is left down and null is returned.
const engine::Canvas* ScriptRunner::PressDown(const ScriptStep& step) {
    engine::Object* o = Target(step);
    if (!o) return nullptr;
    if (!o->activeInHierarchy()) {
        Fail(fmt::format("{} is not active", step.target.written));
        return nullptr;
    }
    // The target may be a label inside a button, so the button is looked for upwards too. A target
    // without one can still be pressed.
    const auto* button = o->GetComponentInParent<engine::Selectable>();
    if (button && !button->IsInteractable()) {
        Fail(fmt::format("{} is not interactable", step.target.written));
        return nullptr;
    }
    const auto* rect = o->GetComponent<engine::RectTransform>();
    const engine::Canvas* canvas = CanvasOf(*o);
    if (!rect || !canvas) {
        Fail(fmt::format("{} is not an element of a canvas", step.target.written));
        return nullptr;
    }
    // Handlers of this frame may have shown it or moved it since the UI laid it out.
    engine::LayoutCanvas(*canvas);
    engine::Vector2 centre{0, 0};
    // A quarter of each corner adds up to the centre, also for a rotated element: corners (100,
    // 200), (300, 200), (300, 260) and (100, 260) give (200, 230).
    for (const engine::Vector2& corner : rect->GetScreenCorners()) centre += corner * 0.25f;
    // Kept as a handle because the object may be destroyed before the next frame, when ContinueTap
    // asks for it again.
    tapped_ = o;
    tapPoint_ = centre;
    fingerDown_ = true;
    engine::Input::InjectPointer(kFinger, engine::PointerPhase::Down, centre);
    return canvas;
}

ScriptRunner::Progress ScriptRunner::BeginTap(const ScriptStep& step) {
    // Done here means PressDown has failed, and AfterFrame stops on that before it looks at the
    // progress.
    return PressDown(step) ? Progress::NeedsFrames : Progress::Done;
}

ScriptRunner::Progress ScriptRunner::BeginDrag(const ScriptStep& step) {
    const engine::Canvas* canvas = PressDown(step);
    if (!canvas) return Progress::Done;
    dragFrom_ = tapPoint_;
    // The script's distances are in canvas units: a dx of 100 on a canvas with scale factor 1.5
    // moves the finger 150 pixels.
    dragBy_ = engine::Vector2{static_cast<float>(step.dx), static_cast<float>(step.dy)} * canvas->scaleFactor();
    dragMoves_ = 0;
    return Progress::NeedsFrames;
}

// One event per frame: six moves, then the up, then one more frame for the UI to handle it before
// the step is done.
ScriptRunner::Progress ScriptRunner::ContinueDrag() {
    if (!fingerDown_) return Progress::Done;  // lifted a frame ago: the drag has ended
    if (dragMoves_ < kDragMoves) {
        ++dragMoves_;
        // Worked out from the start point each time, so rounding does not add up and the sixth
        // move lands exactly at the full distance. For 150 pixels the moves reach 25, 50, 75, 100,
        // 125 and 150. The up and the destructor use tapPoint_, so it has to follow the finger.
        tapPoint_ = dragFrom_ + dragBy_ * (static_cast<float>(dragMoves_) / kDragMoves);
        engine::Input::InjectPointer(kFinger, engine::PointerPhase::Move, tapPoint_);
        return Progress::NeedsFrames;
    }
    engine::Input::InjectPointer(kFinger, engine::PointerPhase::Up, tapPoint_);
    fingerDown_ = false;
    return Progress::NeedsFrames;
}

ScriptRunner::Progress ScriptRunner::ContinueTap(const ScriptStep& step) {
    if (!fingerDown_) return Progress::Done;  // the up went in a frame ago: the click has happened
    engine::Input::InjectPointer(kFinger, engine::PointerPhase::Up, tapPoint_);
    fingerDown_ = false;
    // The finger counts as on the element when what took it is the element, lies inside it or
    // holds it (a button around its label).
    const auto* ui = world_.GetSystem<engine::UiSystem>();
    // The down went in after the previous frame, so the UI has had a frame to settle which element
    // took it.
    const engine::Object* pressed = ui ? ui->PressTarget(kFinger) : nullptr;
    const engine::Object* target = tapped_.Get();
    // Catches a tap that another element on top has swallowed, and a target destroyed in the
    // meantime. The finger is already up by then, so a failed tap leaves nothing held.
    if (!pressed || !target || !(Within(pressed, target) || Within(target, pressed))) {
        Fail(fmt::format("the tap at ({:.0f}, {:.0f}) reached {} instead of {}", tapPoint_.x, tapPoint_.y,
                         pressed ? "\"" + pressed->name() + "\"" : std::string("no element"), step.target.written));
        return Progress::Done;
    }
    return Progress::NeedsFrames;
}

ScriptRunner::Progress ScriptRunner::ContinueWaitFor(const ScriptStep& step) {
    const TargetLookup found = FindTarget(world_, step.target);
    // Looked at before the time is taken off, so a target that becomes active in the very frame
    // the limit runs out still counts.
    if (found.object && found.object->activeInHierarchy()) return Progress::Done;
    // Real frame time, so that a paused game cannot hold a script for ever.
    remaining_ -= world_.clock().unscaledDeltaTime;
    if (remaining_ > kTimeSlack) return Progress::NeedsFrames;
    Fail(found.object ? fmt::format("{} did not become active within {} s", step.target.written, step.seconds)
                      : fmt::format("{} did not appear within {} s: {}", step.target.written, step.seconds, found.why));
    return Progress::Done;
}

void ScriptRunner::ExpectText(const ScriptStep& step) {
    const engine::Object* o = Target(step);
    if (!o) return;
    const engine::Text* label = LabelOf(*o);
    // A missing label fails the negative check too, so it cannot pass just because there is no
    // text to compare.
    if (!label) {
        Fail(fmt::format("{} has no label", step.target.written));
        return;
    }
    if (step.kind == Kind::ExpectText && label->text != step.text)
        Fail(fmt::format("{} reads \"{}\", not \"{}\"", step.target.written, label->text, step.text));
    if (step.kind == Kind::ExpectTextNot && label->text == step.text)
        Fail(fmt::format("{} reads \"{}\"", step.target.written, label->text));
}

void ScriptRunner::ExpectInteractable(const ScriptStep& step) {
    const engine::Object* o = Target(step);
    if (!o) return;
    // Only the target's own component and its own flag are read; unlike in PressDown, no parent is
    // searched.
    const auto* button = o->GetComponent<engine::Selectable>();
    if (!button) {
        Fail(fmt::format("{} has no button", step.target.written));
        return;
    }
    const bool wanted = step.kind == Kind::ExpectInteractable;
    if (button->interactable != wanted)
        Fail(fmt::format("{} is {}", step.target.written, wanted ? "not interactable" : "interactable"));
}

// Compares the stored value as exact text. A key that is absent and a run with no store installed
// end in the same message.
void ScriptRunner::ExpectPref(const ScriptStep& step) {
    const engine::io::PrefsStore* store = engine::io::PlayerPrefs::Current();
    if (store)
        for (const auto& entry : store->Entries())
            if (entry.key == step.text) {
                if (entry.value != step.value)
                    Fail(fmt::format("the stored {} is \"{}\", not \"{}\"", step.text, entry.value, step.value));
                return;
            }
    Fail(fmt::format("nothing is stored under {}", step.text));
}

ScriptRunner::Progress ScriptRunner::BeginScreenshot(const ScriptStep& step) {
    auto* render = world_.GetSystem<engine::RenderSystem>();
    if (!render) {
        // Without a renderer the step is skipped with a warning, so the same script can also run
        // without a window.
        engine::Log::Warningf("script: line {}: no window, so no screenshot {}", step.line, step.text);
        return Progress::Done;
    }
    // Asks for the frame after the one just finished, which is why the step needs at least one
    // more.
    render->RequestScreenshot(step.text, world_.clock().frameCount + 1);
    return Progress::NeedsFrames;
}

}  // namespace tf::app
