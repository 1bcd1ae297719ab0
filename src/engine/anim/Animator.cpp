/*
 * Plays the current state's clip on a set of parts and switches states as triggers and clip ends
 * allow. Awake records the rest poses and enters the first state; after that each Update advances
 * the clocks, takes at most one transition and calls Pose. Pose writes rest pose plus offset and
 * remembers that offset in shown, from which Enter starts the next blend. Validate checks the
 * names beforehand, so that the lookups made during play find their states and clips.
 */
#include "engine/anim/Animator.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Rotation.h"
#include "engine/math/Vectors.h"

#include <algorithm>

namespace engine {
namespace {

// Runs check with ctx naming the entry ("transitions[2]") while it runs.
template <typename Check>
bool AtEntry(LoadContext& ctx, const char* list, std::size_t index, Check check) {
    // The check has to run between push and pop, because ctx takes the failing entry's place from
    // fieldPath.
    ctx.fieldPath.push_back(std::string(list) + "[" + std::to_string(index) + "]");
    const bool ok = check();
    ctx.fieldPath.pop_back();
    return ok;
}

}  // namespace

bool Animator::Validate(LoadContext& ctx) const {
    bool ok = true;
    // Failures reach the result through the captured ok, not through what AtEntry returns.
    // Checking goes on after a failure, so one load reports several mistakes.
    auto fail = [&](const std::string& message) {
        ctx.Fail(message);
        ok = false;
    };
    auto hasClip = [&](const std::string& name) {
        return std::any_of(clips.begin(), clips.end(), [&](const AnimationClip& c) { return c.name == name; });
    };
    if (states.empty()) fail("an animator needs at least one state");
    for (std::size_t i = 0; i < clips.size(); ++i)
        AtEntry(ctx, "clips", i, [&] {
            if (clips[i].length <= 0) fail("clip \"" + clips[i].name + "\" needs a length above 0");
            for (std::size_t t = 0; t < clips[i].tracks.size(); ++t)
                if (!clips[i].tracks[t].part) fail("track " + std::to_string(t) + " names no part");
            return true;
        });
    for (std::size_t i = 0; i < states.size(); ++i)
        AtEntry(ctx, "states", i, [&] {
            // FindState returns the first match, so a repeated name shows up as a lower index: in
            // Idle, Run, Idle, entry 2 finds 0.
            if (FindState(states[i].name) != static_cast<int>(i)) fail("state \"" + states[i].name + "\" twice");
            if (!states[i].clip.empty() && !hasClip(states[i].clip))
                fail("state \"" + states[i].name + "\" plays the unknown clip \"" + states[i].clip + "\"");
            return true;
        });
    for (std::size_t i = 0; i < transitions.size(); ++i)
        AtEntry(ctx, "transitions", i, [&] {
            const AnimatorTransition& t = transitions[i];
            if (t.from != AnimatorTransition::kAnyState && FindState(t.from) < 0)
                fail("unknown state \"" + t.from + "\" to leave");
            if (FindState(t.to) < 0) fail("unknown state \"" + t.to + "\" to enter");
            if (t.trigger.empty() && t.from == AnimatorTransition::kAnyState)
                fail("a transition from any state needs a trigger");
            if (t.duration < 0) fail("a negative duration");
            return true;
        });
    if (!defaultState.empty() && FindState(defaultState) < 0) {
        ctx.fieldPath.emplace_back("defaultState");
        fail("unknown state \"" + defaultState + "\"");
        ctx.fieldPath.pop_back();
    }
    return ok;
}

int Animator::FindState(std::string_view name) const {
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return static_cast<int>(i);
    return -1;
}

const AnimationClip* Animator::ClipOf(int state) const {
    // Null stands for no state or a state without a clip; Pose then aims for the rest pose.
    if (state < 0 || states[static_cast<std::size_t>(state)].clip.empty()) return nullptr;
    const std::string& name = states[static_cast<std::size_t>(state)].clip;
    for (const AnimationClip& c : clips)
        if (c.name == name) return &c;
    return nullptr;
}

const std::string& Animator::currentState() const {
    // A static string, because the function returns a reference that must outlive the call.
    static const std::string none;
    return state_ < 0 ? none : states[static_cast<std::size_t>(state_)].name;
}

void Animator::SetTrigger(std::string_view name) {
    const bool used = std::any_of(transitions.begin(), transitions.end(),
                                  [&](const AnimatorTransition& t) { return t.trigger == name; });
    if (!used) {
        // A misspelt trigger would otherwise do nothing without a word.
        if (warnedTriggers_.insert(std::string(name)).second)
            Log::Warningf("the animator of \"{}\" has no transition on the trigger \"{}\"", gameObject().name(), name);
        return;
    }
    if (!IsTriggerSet(name)) triggers_.emplace_back(name);
}

void Animator::ResetTrigger(std::string_view name) { std::erase(triggers_, name); }

bool Animator::IsTriggerSet(std::string_view name) const {
    return std::find(triggers_.begin(), triggers_.end(), name) != triggers_.end();
}

void Animator::Awake() {
    parts_.clear();
    for (const AnimationClip& c : clips)
        for (const AnimationTrack& t : c.tracks) {
            Transform* part = t.part.Get();
            // A part moved by several tracks or clips is kept once, so it has a single rest pose
            // and a single running offset.
            if (!part || std::any_of(parts_.begin(), parts_.end(), [&](const Part& p) { return p.transform == part; }))
                continue;
            Part p;
            p.transform = part;
            p.restPosition = part->localPosition();
            p.restRotation = part->localRotation();
            parts_.push_back(p);
        }
    state_ = -1;
    const int first = defaultState.empty() ? (states.empty() ? -1 : 0) : FindState(defaultState);
    // A fade of 0 means no blend, so the Pose below applies the clip's first offsets in full. The
    // rest poses had to be read before that, as Pose moves the parts.
    if (first >= 0) Enter(first, 0);
    Pose();
}

const AnimatorTransition* Animator::NextTransition() const {
    const std::string& current = currentState();
    for (const AnimatorTransition& t : transitions) {
        const bool fromAny = t.from == AnimatorTransition::kAnyState;
        if (!fromAny && t.from != current) continue;
        if (t.trigger.empty()) {
            const AnimationClip* clip = ClipOf(state_);
            // time_ is not wrapped, so a looping clip can be left after one full round. It counts
            // at the state's speed: a clip of length 2 at speed 2 ends after one second. A state
            // without a clip is left at once.
            if (!clip || time_ >= clip->length) return &t;
        } else if (IsTriggerSet(t.trigger)) {
            return &t;
        }
    }
    return nullptr;
}

void Animator::Update() {
    if (state_ < 0) return;
    const float dt = Time::deltaTime();
    time_ += dt * states[static_cast<std::size_t>(state_)].speed;
    // The blend runs in plain frame time, whatever the state's speed.
    fadeElapsed_ += dt;
    if (const AnimatorTransition* t = NextTransition()) {
        // Worked out before Enter, which changes the current state.
        const bool anyToSelf = t->from == AnimatorTransition::kAnyState && t->to == currentState();
        const int next = FindState(t->to);
        const float duration = t->duration;
        // The trigger is used up even if the state stays, or it would be taken again every frame
        // and hold back the transitions behind it.
        if (!t->trigger.empty()) ResetTrigger(t->trigger);
        // From any state into the one already playing takes the trigger and lets it play on.
        if (!anyToSelf && next >= 0) Enter(next, duration);
    }
    Pose();
}

void Animator::Enter(int state, float fade) {
    // Starts from the offset last applied, even in the middle of another blend, so an interrupted
    // blend does not jump.
    for (Part& p : parts_) p.fadeFrom = p.shown;
    state_ = state;
    time_ = 0;
    fade_ = fade;
    fadeElapsed_ = 0;
}

void Animator::Pose() {
    const AnimationClip* clip = ClipOf(state_);
    const float clipTime = clip ? clip->ClipTime(time_) : 0;
    // A fade of 0.25 s that is 0.1 s old gives 0.4. On the frame of entry it is 0, which shows the
    // old offset unchanged.
    const float blend = inTransition() ? fadeElapsed_ / fade_ : 1;
    for (Part& p : parts_) {
        Transform* part = p.transform.Get();
        if (!part) continue;
        // A part without a track in this clip keeps a zero offset as its target, and so blends
        // back to its rest pose.
        PoseOffset target;
        if (clip)
            for (const AnimationTrack& t : clip->tracks)
                if (t.part.Get() == part) {
                    target = AnimationClip::Sample(t, clipTime, clip->length);
                    break;
                }
        if (blend < 1) {
            target.position = Lerp(p.fadeFrom.position, target.position, blend);
            target.rotation = Slerp(p.fadeFrom.rotation, target.rotation, blend);
        }
        p.shown = target;
        part->SetLocalPosition(p.restPosition + target.position);
        // The offset is multiplied on the right, so it turns the part about its own axes at rest.
        part->SetLocalRotation(p.restRotation * target.rotation);
    }
}

}  // namespace engine
