#pragma once

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedPointers.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace tf::testing {

// A headless world with input and the UI pass on a screen of the reference size.
class UiTest : public ::testing::Test {
protected:
    UiTest() {
        engine::Log::SetConsole(false);
        world.AddSystem(std::make_unique<engine::InputSystem>());
        ui = &world.AddSystem(std::make_unique<engine::UiSystem>(world));
        engine::Input::SetWindowSize({854, 480});
    }

    engine::Object& MakeCanvas(const std::string& name = "Canvas") {
        engine::Object& o = world.CreateObject(name);
        o.AddComponent<engine::Canvas>();
        return o;
    }

    // An element anchored at one point of its parent, placed by its pivot (the centre).
    engine::RectTransform& MakeRect(engine::Object& parent, const std::string& name, engine::Vector2 anchor,
                                    engine::Vector2 position, engine::Vector2 size) {
        engine::Object& o = world.CreateObject(name, &parent);
        auto* rt = o.AddComponent<engine::RectTransform>();
        rt->anchorMin = rt->anchorMax = anchor;
        rt->sizeDelta = size;
        rt->SetAnchoredPosition(position);
        return *rt;
    }

    // The same with an image, a raycast target.
    engine::Image& MakeImage(engine::Object& parent, const std::string& name, engine::Vector2 anchor,
                             engine::Vector2 position, engine::Vector2 size) {
        engine::RectTransform& rt = MakeRect(parent, name, anchor, position, size);
        return *rt.gameObject().AddComponent<engine::Image>();
    }

    void Frame() { world.Step(kFrame); }

    static constexpr float kFrame = 1.0f / 60.0f;
    engine::World world;
    engine::UiSystem* ui = nullptr;
    engine::ScriptedPointers pointers{world};
};

}  // namespace tf::testing
