#pragma once

#include <cstdint>

namespace tf {

// What the player's body is doing, recomputed every frame.
enum class MoveState : std::int32_t { Idle = 0, Crouched = 1, Walking = 2, Running = 3, Flying = 4 };

// The speed bands that tell the states apart. Speeds between the bands keep the previous
// state, so a body slowing down stays Walking until it is nearly still.
struct MoveBands {
    float walkingSpeed = 5;
    float crouchSpeed = 2;
    float runMultiplier = 2;

    // A body on the ground: the first matching rule, or the previous state.
    MoveState Grounded(MoveState previous, float speed, bool input, bool running, bool crouched) const {
        const float runBand = 0.85f * walkingSpeed * runMultiplier;
        if (speed < runBand && speed > crouchSpeed && !running && input) return MoveState::Walking;
        if (speed > runBand && input) return MoveState::Running;
        if (speed < 0.85f * walkingSpeed && speed > 0.85f * crouchSpeed && input && crouched)
            return MoveState::Crouched;
        if (speed < 0.5f * crouchSpeed) return MoveState::Idle;
        return previous;
    }
};

// A body in the air flies only with the ground farther below than this jump's height.
constexpr MoveState Airborne(MoveState previous, float distanceBelow, float jumpForce) {
    return distanceBelow > jumpForce / 10 ? MoveState::Flying : previous;
}

}  // namespace tf
