#pragma once

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"

#include <gtest/gtest.h>

namespace tf::testing {

// A headless world with a camera 10 m behind the origin looking along +Z, and a draw list
// to collect what it sees.
class RenderTest : public ::testing::Test {
protected:
    RenderTest() {
        engine::Log::SetConsole(false);
        engine::Object& o = world.CreateObject("Camera");
        o.transform().SetPosition({0, 0, -10});
        camera = o.AddComponent<engine::Camera>();
    }

    engine::World world;
    engine::Camera* camera = nullptr;
    engine::DrawList list;
};

}  // namespace tf::testing
