/*
 * Turns the body's movement into spaced step sounds. FootstepsAudio picks a pace from the move
 * state and starts Step, which closes canPlay, plays a clip for the ground below and reopens
 * canPlay after the interval; calls in between do nothing. ChooseStep returns the clip and also
 * sets volume, so it has to run before the sound is played.
 */
#include "player/Footsteps.h"

#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "player/MoveController.h"
#include "player/Surface.h"
#include "world/PlayerAudioManager.h"

namespace tf {

void Footsteps::Awake() { moveController = GetComponent<MoveController>(); }

float Footsteps::Interval(MoveState state, float crouchSpeed, float runMultiplier) {
    switch (state) {
        case MoveState::Crouched: return crouchSpeed / 3;
        case MoveState::Walking: return 0.4f;
        // Faster running shortens the gap: a multiplier of 1 gives 0.35 seconds and 2 gives 0.25.
        // It must not be zero.
        case MoveState::Running: return 0.35f + (1 - runMultiplier) / (5 * runMultiplier);
        case MoveState::Idle:
        case MoveState::Flying: break;
    }
    return 0;
}

void Footsteps::FootstepsAudio() {
    if (!canPlay || !moveController) return;
    const MoveState state = moveController->moveState;
    Pace pace = Pace::Walk;
    if (state == MoveState::Crouched)
        pace = Pace::Crouch;
    else if (state == MoveState::Running)
        pace = Pace::Run;
    else if (state != MoveState::Walking)
        return;
    StartCoroutine(Step(pace, Interval(state, moveController->crouchSpeed, moveController->runMultiplier)));
}

engine::Routine Footsteps::Step(Pace pace, float interval) {
    canPlay = false;
    const auto clip = ChooseStep(pace);
    if (clip && playerAudioManager) playerAudioManager->PlayFootstepSound(clip, volume);
    co_await engine::WaitSeconds(interval);
    canPlay = true;
}

std::shared_ptr<engine::AudioClip> Footsteps::ChooseStep(Pace pace) {
    const auto hit = engine::PhysicsWorld::Of(world()).Raycast(transform().position(), -engine::kUp);
    // The surface is looked up only when the object below changes; if the ray meets nothing, the
    // last one stays in use.
    if (hit && &hit->collider->gameObject() != ground.Get()) {
        engine::Object& below = hit->collider->gameObject();
        ground = &below;
        const Surface* s = below.GetComponent<Surface>();
        surface = s ? s->GetSurface() : SurfaceType::Default;
    }
    const GroundType* first = nullptr;
    for (const auto& entry : surfaces) {
        if (entry.surfaceType != surface) continue;
        if (!first) first = &entry;
        // Set for each matching entry, so with duplicates the last gives the volume while the
        // first gives the clips.
        volume = pace == Pace::Crouch ? entry.crouchVolume : pace == Pace::Run ? entry.runVolume : entry.walkVolume;
    }
    if (!first || first->clips.empty()) return nullptr;
    return first->clips[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(first->clips.size())))];
}

}  // namespace tf
