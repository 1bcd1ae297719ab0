#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Handle.h"
#include "engine/math/Types.h"

#include <array>

namespace tf {

// Procedural motion of a soldier's figure: legs and arms swing with the walking and running
// speed, the body drops to a crouch, the arms raise the rifle to aim and kick with each shot,
// the right arm throws, and on death the figure falls to the ground. The brain feeds it each
// frame; it only turns and moves the parts' local transforms.
class SoldierAnimator final : public engine::Component {
public:
    engine::Handle<engine::Transform> body;  // pivot at the feet; the whole figure falls about it
    engine::Handle<engine::Transform> hips;
    engine::Handle<engine::Transform> torso;
    engine::Handle<engine::Transform> head;
    engine::Handle<engine::Transform> armL;
    engine::Handle<engine::Transform> armR;
    engine::Handle<engine::Transform> thighL;
    engine::Handle<engine::Transform> thighR;
    engine::Handle<engine::Transform> shinL;
    engine::Handle<engine::Transform> shinR;
    engine::Handle<engine::Transform> rifle;

    float strideLength = 1.4f;  // metres per full step cycle at walking speed
    float walkSwing = 25;       // degrees of leg swing walking
    float runSwing = 45;        // degrees of leg swing at a run
    float runSpeed = 4;         // the speed of a full run, for blending the swing
    float crouchDrop = 0.6f;    // how far the hips drop in a crouch
    float fallTime = 0.7f;      // seconds of the death fall

    static constexpr auto fields = engine::authored(
        engine::field("body", &SoldierAnimator::body), engine::field("hips", &SoldierAnimator::hips),
        engine::field("torso", &SoldierAnimator::torso), engine::field("head", &SoldierAnimator::head),
        engine::field("armL", &SoldierAnimator::armL), engine::field("armR", &SoldierAnimator::armR),
        engine::field("thighL", &SoldierAnimator::thighL), engine::field("thighR", &SoldierAnimator::thighR),
        engine::field("shinL", &SoldierAnimator::shinL), engine::field("shinR", &SoldierAnimator::shinR),
        engine::field("rifle", &SoldierAnimator::rifle), engine::field("strideLength", &SoldierAnimator::strideLength),
        engine::field("walkSwing", &SoldierAnimator::walkSwing), engine::field("runSwing", &SoldierAnimator::runSwing),
        engine::field("runSpeed", &SoldierAnimator::runSpeed),
        engine::field("crouchDrop", &SoldierAnimator::crouchDrop),
        engine::field("fallTime", &SoldierAnimator::fallTime));

    // This frame's pose: ground speed, crouching, aiming, and how long ago the last shot and
    // the last throw were.
    void Drive(float groundSpeed, bool crouching, bool aiming, float sinceShot, float sinceThrow);
    // Starts the fall; backwards when the killing blow came from the front.
    void Die(bool backwards);
    bool dead() const { return dead_; }
    float crouchAmount() const { return crouch_; }

    void Awake() override;
    void LateUpdate() override;

private:
    enum Part { kBody, kHips, kTorso, kHead, kArmL, kArmR, kThighL, kThighR, kShinL, kShinR, kRifle, kPartCount };
    struct Rest {
        engine::Vector3 position{0, 0, 0};
        engine::Quaternion rotation{1, 0, 0, 0};
    };

    engine::Transform* PartOf(Part part) const;
    void Pose(Part part, float pitch, float yaw = 0, float roll = 0, const engine::Vector3& offset = {0, 0, 0});

    std::array<Rest, kPartCount> rest_{};
    float speed_ = 0;
    bool crouching_ = false;
    bool aiming_ = false;
    float sinceShot_ = 1e9f;
    float sinceThrow_ = 1e9f;
    float phase_ = 0;
    float crouch_ = 0;
    float aim_ = 0;
    bool dead_ = false;
    bool fallBackwards_ = true;
    float fall_ = 0;
};

}  // namespace tf
