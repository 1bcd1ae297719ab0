/*
 * Steps a world in fixed frames and checks how a ParticleSystem emits, ages, stops and restarts.
 * The fixture sets up one looping system with a rate of 10 a second, a 2 s cycle and lives just
 * under a second; each test overrides what it needs before stepping. Expected counts follow from
 * rate, bursts and lifetime, so changing those defaults or the frame length shifts them.
 */
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/math/Rotation.h"
#include "engine/render/ParticleSystem.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

class ParticlesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetConsole(false);
        ps = world.CreateObject("Smoke").AddComponent<ParticleSystem>();
        // A hair under a second keeps the deaths off the frame boundaries.
        ps->startLifetime = {0.98f, 0.98f};
        ps->rateOverTime = 10;
        ps->duration = 2;
    }
    // The slack of 1e-4 keeps rounding in the summed t from adding a frame: 0.5 s at 0.05 is ten
    // steps.
    void Run(float seconds, float dt = 0.05f) {
        for (float t = 0; t < seconds - 1e-4f; t += dt) world.Step(dt);
    }

    World world;
    ParticleSystem* ps = nullptr;
};

TEST_F(ParticlesTest, EmitsAtItsRateAndParticlesLiveTheirLifetime) {
    Run(0.5f);
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_EQ(ps->particleCount(), 5);
    Run(1.0f);
    // A life of about a second: only the last second's ten remain.
    EXPECT_EQ(ps->particleCount(), 10);
}

TEST_F(ParticlesTest, BurstsFireOncePerCycleAndAOneShotStopsAfterItsDuration) {
    ps->rateOverTime = 0;
    ps->bursts = {{0, 7}, {0.5f, 3}};
    ps->looping = false;
    ps->startLifetime = {10, 10};
    Run(0.25f);
    EXPECT_EQ(ps->particleCount(), 7);
    Run(0.5f);
    EXPECT_EQ(ps->particleCount(), 10);
    // Now 2.75 s in, past the 2 s duration. Emission is over and no burst repeats, but the
    // particles live 10 s, so the system is alive without playing.
    Run(2.0f);
    EXPECT_EQ(ps->particleCount(), 10);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_TRUE(ps->isAlive());
}

TEST_F(ParticlesTest, LoopingRepeatsTheBurstsEveryCycle) {
    ps->rateOverTime = 0;
    ps->bursts = {{0, 4}};
    ps->startLifetime = {10, 10};
    Run(4.5f);
    EXPECT_EQ(ps->particleCount(), 12);  // cycles starting at 0, 2 and 4 s
}

TEST_F(ParticlesTest, StartDelayHoldsTheEmissionBack) {
    ps->startDelay = 1;
    Run(0.9f);
    EXPECT_EQ(ps->particleCount(), 0);
    // 1.5 s in all, less the 1 s delay, leaves half a second of emission: five particles.
    Run(0.6f);
    EXPECT_EQ(ps->particleCount(), 5);
}

TEST_F(ParticlesTest, StopLetsParticlesDieAndClearRemovesThem) {
    Run(0.5f);
    ps->Stop();
    EXPECT_FALSE(ps->isPlaying());
    Run(0.5f);
    EXPECT_EQ(ps->particleCount(), 5);
    // 1.1 s after the stop even the youngest particle has outlived its 0.98 s.
    Run(0.6f);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isAlive());

    ps->Play();
    Run(0.5f);
    ps->Stop(true);
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticlesTest, EmitWorksWhileStoppedAndRespectsTheCap) {
    ps->Stop();
    ps->maxParticles = 8;
    ps->Emit(20);
    EXPECT_EQ(ps->particleCount(), 8);
}

TEST_F(ParticlesTest, NothingMovesAtTimeScaleZero) {
    ps->startSpeed = {2, 2};
    Run(0.3f);
    // A copy, as auto drops the reference; otherwise the particles would be compared with
    // themselves.
    const auto before = ps->particles();
    world.clock().timeScale = 0;
    Run(1.0f);
    ASSERT_EQ(ps->particles().size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(ps->particles()[i].position, before[i].position);
        EXPECT_EQ(ps->particles()[i].age, before[i].age);
    }
}

TEST_F(ParticlesTest, ParticlesFlyAlongTheObjectsForwardAndFollowTheirCurves) {
    ps->shape = ParticleShape::Point;
    ps->startSpeed = {4, 4};
    ps->rateOverTime = 0;
    ps->sizeOverLifetime = AnimationCurve::Linear(0, 1, 1, 3);
    ps->colorOverLifetime.alphaKeys = {{0, 1}, {1, 0}};
    ps->startLifetime = {2, 2};
    ps->transform().SetPosition({1, 2, 3});
    ps->transform().SetRotation(Euler(-90, 0, 0));  // forward turned up
    ps->Emit(1);
    // One second, half of the 2 s life: at speed 4 the particle climbs from y = 2 to 6, its size
    // reaches 2 and its alpha 0.5.
    for (int i = 0; i < 4; ++i) world.Step(0.25f);
    ASSERT_EQ(ps->particleCount(), 1);
    const Particle& p = ps->particles().front();
    EXPECT_NEAR(p.position.x, 1, 1e-4f);
    EXPECT_NEAR(p.position.y, 6, 1e-4f);
    EXPECT_NEAR(p.position.z, 3, 1e-4f);
    EXPECT_NEAR(p.size, 2, 1e-4f);
    EXPECT_NEAR(p.color.a, 0.5f, 1e-4f);
}

TEST_F(ParticlesTest, ReactivationRestartsAPlayOnAwakeSystem) {
    Run(1.0f);
    ps->gameObject().SetActive(false);
    ps->gameObject().SetActive(true);
    // Checked without a step in between: the restart has already cleared the particles and set the
    // time back to 0.
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_FLOAT_EQ(ps->time(), 0);
}

}  // namespace
