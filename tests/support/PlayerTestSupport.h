#pragma once

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/UiSystem.h"
#include "player/PlayerComponents.h"
#include "support/GameFixture.h"
#include "world/PoolManager.h"

#include <string>

namespace tf::testing {

// The game fixture with the physics, the UI pass and the player's components: scenes from
// content run headless at 60 frames per second.
class PlayerFixture : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        engine::RegisterPhysicsComponents();
        RegisterPlayerComponents();
        engine::Input::Reset();
        engine::Input::SetWindowSize({854, 480});
        engine::PhysicsWorld::Of(*world);
        world->AddSystem(std::make_unique<engine::UiSystem>(*world));
        world->AddSystem(std::make_unique<engine::InputSystem>());
    }
    void TearDown() override {
        GameFixture::TearDown();
        engine::Input::Reset();
    }
    // Loads a scene and runs its first frame; the errors it logged fail the test.
    void Load(const std::string& scene) {
        engine::LogCapture log;
        ASSERT_TRUE(world->LoadSceneNow(scene));
        Frames(1);
        EXPECT_FALSE(PoolManager::Instance().poolDict.empty());
        for (const auto& e : log.Entries()) EXPECT_NE(e.level, engine::LogLevel::Error) << e.message;
    }
    float Seconds(float s) {
        const int n = static_cast<int>(s * 60 + 0.5f);
        Frames(n);
        return static_cast<float>(n) / 60;
    }
};

}  // namespace tf::testing
