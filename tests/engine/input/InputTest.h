#pragma once

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"

#include <gtest/gtest.h>

#include <memory>

namespace engine::testing {

// A world whose frames end the input as the game's do.
class InputTest : public ::testing::Test {
protected:
    InputTest() {
        Log::SetConsole(false);
        world.AddSystem(std::make_unique<InputSystem>());
        Input::SetWindowSize({854, 480});
    }
    void Frame() { world.Step(1.0f / 60.0f); }

    World world;
};

}  // namespace engine::testing
