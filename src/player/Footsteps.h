#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "player/MoveState.h"
#include "player/SurfaceType.h"

#include <memory>
#include <vector>

namespace tf {

class MoveController;
class PlayerAudioManager;

// The step sounds of one surface type and their volume by pace.
struct GroundType {
    SurfaceType surfaceType = SurfaceType::Default;
    std::vector<std::shared_ptr<engine::AudioClip>> clips;
    float crouchVolume = 0.1f;
    float walkVolume = 0.2f;
    float runVolume = 0.4f;

    static constexpr auto fields = engine::authored(
        engine::field("surfaceType", &GroundType::surfaceType), engine::field("clips", &GroundType::clips),
        engine::field("crouchVolume", &GroundType::crouchVolume), engine::field("walkVolume", &GroundType::walkVolume),
        engine::field("runVolume", &GroundType::runVolume));
};

// Plays a step sound for the surface under the feet, at a pace set by the body's state.
class Footsteps final : public engine::Component {
public:
    std::vector<GroundType> surfaces;
    engine::Handle<PlayerAudioManager> playerAudioManager;
    bool canPlay = true;
    engine::Handle<MoveController> moveController;
    float volume = 0;
    engine::Handle<engine::Object> ground;
    SurfaceType surface = SurfaceType::Default;

    static constexpr auto fields =
        engine::authored(engine::field("surfaces", &Footsteps::surfaces),
                         engine::field("playerAudioManager", &Footsteps::playerAudioManager));

    void Awake() override;
    // Every grounded physics step of the body.
    void FootstepsAudio();

    // Seconds between steps in a state; 0 for states without steps.
    static float Interval(MoveState state, float crouchSpeed, float runMultiplier);

private:
    enum class Pace { Crouch, Walk, Run };
    engine::Routine Step(Pace pace, float interval);
    std::shared_ptr<engine::AudioClip> ChooseStep(Pace pace);
};

}  // namespace tf
