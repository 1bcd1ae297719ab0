// Pose blending of the soldiers' figures: the weights follow the state smoothly, and the
// short motions come and go.
#include "engine/math/Rotation.h"
#include "platform/soldier/SoldierPose.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace tf {
namespace {

constexpr float kFrame = 1.0f / 60;

float Degrees(const engine::Quaternion& a, const engine::Quaternion& b) { return engine::Angle(a, b); }

// The widest turn of any joint, and the farthest move of the hands and offsets, between two poses.
float Turn(const SoldierPose& a, const SoldierPose& b) {
    float most = 0;
    for (std::size_t i = 0; i < kSoldierJointCount; ++i) most = std::max(most, Degrees(a.joints[i], b.joints[i]));
    return most;
}
// Where a hand is, in the torso's space, taking the grips to be where they are when aiming.
engine::Vector3 HandL(const SoldierPose& p) {
    return glm::mix(p.handL, engine::Vector3(-0.02f, 0.34f, 0.49f), p.leftOnWeapon);
}
engine::Vector3 HandR(const SoldierPose& p) {
    return glm::mix(p.handR, engine::Vector3(0.1f, 0.34f, 0.12f), p.rightOnWeapon);
}
float Move(const SoldierPose& a, const SoldierPose& b) {
    return std::max({glm::length(a.hipsOffset - b.hipsOffset), glm::length(a.weaponOffset - b.weaponOffset),
                     glm::length(HandL(a) - HandL(b)), glm::length(HandR(a) - HandR(b))});
}

TEST(PoseBlendTest, EveryChangeOfStateIsASmoothTransition) {
    // A soldier's busy second after second: each step changes what it does at once; the figure
    // never jumps from one frame to the next.
    struct Step {
        std::string what;
        std::function<void(SoldierMotion&, float)> set;  // the motion, given the seconds into the step
    };
    const std::vector<Step> steps = {
        {"stands", [](SoldierMotion&, float) {}},
        {"walks", [](SoldierMotion& m, float) { m.speed = 1.4f; }},
        {"runs", [](SoldierMotion& m, float) { m.speed = 4; }},
        {"stops and aims", [](SoldierMotion& m, float) { m.aiming = true; }},
        {"fires", [](SoldierMotion& m, float t) { m.aiming = true, m.sinceShot = std::fmod(t, 0.13f); }},
        {"reloads", [](SoldierMotion& m, float t) { m.aiming = true, m.reloadProgress = std::min(t / 2.5f, 0.99f); }},
        {"crouches in cover", [](SoldierMotion& m, float) { m.crouching = true; }},
        {"throws", [](SoldierMotion& m, float t) { m.crouching = true, m.sinceThrow = t; }},
        {"is hit while running", [](SoldierMotion& m, float t) { m.speed = 4, m.sinceHit = t, m.hitSide = 1; }},
    };
    SoldierPoseBlend blend;
    SoldierPose last = blend.Evaluate();
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        for (int f = 0; f < 90; ++f) {
            SoldierMotion m;
            step.set(m, static_cast<float>(f) * kFrame);
            blend.Update(m, kFrame);
            const SoldierPose now = blend.Evaluate();
            // The knee of a full run bends about 17 degrees a frame and a throwing hand travels
            // 12 cm; a pop from one pose to another would be several times that.
            EXPECT_LT(Turn(last, now), 20) << "frame " << f;
            EXPECT_LT(Move(last, now), 0.15f) << "frame " << f;
            last = now;
        }
    }
}

TEST(PoseBlendTest, WeightsFollowTheStateAndSettleOnIt) {
    struct Case {
        std::string what;
        SoldierMotion motion;
        std::function<float(const SoldierPoseBlend&)> weight;
    };
    SoldierMotion run, crouch, aim, fire, reload;
    run.speed = 4;
    crouch.crouching = true;
    aim.aiming = true;
    fire.sinceShot = 0.05f;  // firing is aiming
    reload.reloadProgress = 0.5f;
    const std::vector<Case> cases = {
        {"running", run, [](const auto& b) { return std::min(b.run(), b.moving()); }},
        {"crouching", crouch, [](const auto& b) { return b.crouch(); }},
        {"aiming", aim, [](const auto& b) { return b.aim(); }},
        {"firing", fire, [](const auto& b) { return b.aim(); }},
        {"reloading", reload, [](const auto& b) { return b.reload(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SoldierPoseBlend blend;
        float before = 0;
        for (int f = 0; f < 30; ++f) {
            blend.Update(c.motion, kFrame);
            const float w = c.weight(blend);
            EXPECT_GE(w, before);
            before = w;
        }
        EXPECT_GT(before, 0.95f) << "after half a second";
        // And back again when the soldier stops.
        for (int f = 0; f < 30; ++f) blend.Update({}, kFrame);
        EXPECT_LT(c.weight(blend), 0.05f);
    }
}

TEST(PoseBlendTest, AReloadTakesTheLeftHandToAPouchAndBack) {
    SoldierPoseBlend blend;
    SoldierMotion m;
    m.aiming = true;
    for (int f = 0; f < 30; ++f) blend.Update(m, kFrame);
    EXPECT_NEAR(blend.Evaluate().leftOnWeapon, 1, 1e-3f);
    float leastOn = 1;
    for (int f = 0; f <= 150; ++f) {
        m.reloadProgress = static_cast<float>(f) / 150 * 0.999f;
        blend.Update(m, kFrame);
        leastOn = std::min(leastOn, blend.Evaluate().leftOnWeapon);
    }
    EXPECT_LT(leastOn, 0.1f);
    m.reloadProgress = -1;
    for (int f = 0; f < 30; ++f) blend.Update(m, kFrame);
    EXPECT_NEAR(blend.Evaluate().leftOnWeapon, 1, 0.02f);
    EXPECT_LT(Turn(blend.Evaluate(),
                   [] {
                       SoldierPoseBlend aimed;
                       SoldierMotion a;
                       a.aiming = true;
                       for (int f = 0; f < 60; ++f) aimed.Update(a, kFrame);
                       return aimed.Evaluate();
                   }()),
              3)
        << "back to the aim";
}

TEST(PoseBlendTest, AThrowFreesTheRightHandAndAShotKicksTheWeaponBriefly) {
    SoldierPoseBlend blend;
    SoldierMotion m;
    m.aiming = true;
    for (int f = 0; f < 30; ++f) blend.Update(m, kFrame);
    const SoldierPose aimed = blend.Evaluate();

    m.sinceShot = 0;
    blend.Update(m, kFrame);
    const float kick = Degrees(blend.Evaluate()[SoldierJoint::Weapon], aimed[SoldierJoint::Weapon]);
    EXPECT_GT(kick, 4);
    m.sinceShot = 0.3f;
    blend.Update(m, kFrame);
    EXPECT_LT(Degrees(blend.Evaluate()[SoldierJoint::Weapon], aimed[SoldierJoint::Weapon]), 0.5f);

    float leastOn = 1, highest = -1;
    for (int f = 0; f < 60; ++f) {
        m.sinceThrow = static_cast<float>(f) * kFrame;
        blend.Update(m, kFrame);
        const SoldierPose p = blend.Evaluate();
        leastOn = std::min(leastOn, p.rightOnWeapon);
        if (p.rightOnWeapon < 0.5f) highest = std::max(highest, p.handR.y);
    }
    EXPECT_LT(leastOn, 0.2f);
    EXPECT_GT(highest, 0.5f) << "the hand winds up over the shoulder";
    EXPECT_NEAR(blend.Evaluate().rightOnWeapon, 1, 0.02f) << "a second later the hand is back on the grip";
}

}  // namespace
}  // namespace tf
