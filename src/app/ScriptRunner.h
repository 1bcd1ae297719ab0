#pragma once

#include "app/UiScript.h"
#include "engine/core/Handle.h"
#include "engine/math/Types.h"

#include <string>
#include <vector>

namespace engine {
class Canvas;
class Object;
class World;
}  // namespace engine

namespace tf::app {

// Plays a script against the running game, one step after another, each waiting for the one
// before: taps go in as a finger on the touch screen would, checks read the UI and the store.
// Call AfterFrame after every frame; the first step runs after the first frame.
class ScriptRunner {
public:
    // The finger of taps; the bot's fingers are numbered below it.
    static constexpr int kFinger = 9;
    // The frames a drag's finger takes to travel, so that every step of it is seen.
    static constexpr int kDragMoves = 6;

    ScriptRunner(engine::World& world, std::vector<ScriptStep> steps);
    ~ScriptRunner();
    ScriptRunner(const ScriptRunner&) = delete;
    ScriptRunner& operator=(const ScriptRunner&) = delete;

    // Runs the steps as far as they go without another frame.
    void AfterFrame();
    // The run stopped (its frames ran out, or the game quit) before the script was done.
    void Interrupt(const std::string& why);

    bool finished() const { return failed_ || next_ == steps_.size(); }
    bool failed() const { return failed_; }
    // "script: ok, N steps" once done, "script: line N: <why>" once failed.
    const std::string& report() const { return report_; }

private:
    enum class Progress { Done, NeedsFrames };

    Progress Begin(const ScriptStep& step);
    Progress Continue(const ScriptStep& step);
    // The step's target, or none after failing with the reason.
    engine::Object* Target(const ScriptStep& step);
    // A finger down at the centre of the step's target; the target's canvas, or none after
    // failing with the reason.
    const engine::Canvas* PressDown(const ScriptStep& step);
    Progress BeginTap(const ScriptStep& step);
    Progress BeginDrag(const ScriptStep& step);
    Progress ContinueDrag();
    Progress ContinueTap(const ScriptStep& step);
    Progress ContinueWaitFor(const ScriptStep& step);
    void ExpectText(const ScriptStep& step);
    void ExpectInteractable(const ScriptStep& step);
    void ExpectPref(const ScriptStep& step);
    Progress BeginScreenshot(const ScriptStep& step);
    void Fail(const std::string& why);

    engine::World& world_;
    std::vector<ScriptStep> steps_;
    std::size_t next_ = 0;
    bool begun_ = false;  // the step at next_ has begun and waits for frames
    bool failed_ = false;
    std::string report_;
    // The step under way.
    double remaining_ = 0;  // wait: seconds still to pass; wait-for: seconds before it fails
    engine::Handle<engine::Object> tapped_;
    engine::Vector2 tapPoint_{0, 0};  // where the finger is
    bool fingerDown_ = false;
    engine::Vector2 dragFrom_{0, 0}, dragBy_{0, 0};  // in pixels
    int dragMoves_ = 0;
};

}  // namespace tf::app
