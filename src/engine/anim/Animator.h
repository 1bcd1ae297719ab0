#pragma once

#include "engine/anim/AnimationClip.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"

#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A state of an animator: the clip it plays (none holds the rest pose) at a rate.
struct AnimatorState {
    std::string name;
    std::string clip;
    float speed = 1;

    static constexpr auto fields = authored(field("name", &AnimatorState::name), field("clip", &AnimatorState::clip),
                                            field("speed", &AnimatorState::speed));
};

// A way from one state (or from "Any" state) to another, taken when its trigger is set; a
// transition without a trigger is taken when the from state's clip has played to its end.
// The pose blends into the new state over duration seconds.
struct AnimatorTransition {
    static constexpr std::string_view kAnyState = "Any";

    std::string from;
    std::string to;
    std::string trigger;
    float duration = 0.25f;

    static constexpr auto fields =
        authored(field("from", &AnimatorTransition::from), field("to", &AnimatorTransition::to),
                 field("trigger", &AnimatorTransition::trigger), field("duration", &AnimatorTransition::duration));
};

// Plays named states with clips on the parts of a hierarchy and moves between them on named
// triggers. A trigger stays set until a transition of the current state takes it (or it is
// reset), so a trigger sent during a state that cannot leave on it waits for the next state
// that can. One transition is taken per frame, the first that applies in list order. A
// disabled animator leaves every part where it is and keeps its triggers.
class Animator final : public Component {
public:
    std::vector<AnimationClip> clips;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    // The state it starts in; the first state when empty.
    std::string defaultState;

    static constexpr auto fields =
        authored(field("clips", &Animator::clips), field("states", &Animator::states),
                 field("transitions", &Animator::transitions), field("defaultState", &Animator::defaultState));

    // Every state, clip and trigger name is known and every track has its part.
    bool Validate(LoadContext& ctx) const;

    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool IsTriggerSet(std::string_view name) const;

    const std::string& currentState() const;
    bool IsInState(std::string_view name) const { return currentState() == name; }
    // Seconds of play in the current state, at its speed.
    float stateTime() const { return time_; }
    // Whether a transition's blend is still running.
    bool inTransition() const { return fade_ > 0 && fadeElapsed_ < fade_; }

    // Keeps the parts' local poses as their rest poses and enters the default state.
    void Awake() override;
    void Update() override;

private:
    struct Part {
        Handle<Transform> transform;
        Vector3 restPosition{0, 0, 0};
        Quaternion restRotation{1, 0, 0, 0};
        PoseOffset shown;     // the offset applied last frame
        PoseOffset fadeFrom;  // the offset when the running blend began
    };

    int FindState(std::string_view name) const;
    const AnimationClip* ClipOf(int state) const;
    const AnimatorTransition* NextTransition() const;
    void Enter(int state, float fade);
    void Pose();

    std::vector<Part> parts_;
    std::vector<std::string> triggers_;
    std::set<std::string, std::less<>> warnedTriggers_;
    int state_ = -1;
    float time_ = 0;
    float fade_ = 0;
    float fadeElapsed_ = 0;
};

}  // namespace engine
