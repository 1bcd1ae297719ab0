#pragma once

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/nav/NavGeometry.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/NavigationSystem.h"

namespace navtest {

using engine::NavBox;
using engine::Vector3;

// Small meshes keep the builds in the milliseconds.
inline engine::NavMeshSettings SmallSettings() {
    engine::NavMeshSettings s;
    s.cellSize = 0.2f;
    s.tileSize = 32;
    return s;
}

// A 20 x 20 floor at y = 0 whose top face is the walkable ground.
inline NavBox Floor(float size = 20) { return {{0, -0.5f, 0}, {size, 1, size}, {1, 0, 0, 0}, true}; }

// A wall across the floor along Z at x = 0, from z = -7 to z = 7: the way round is near the edges.
inline NavBox Wall() { return {{0, 1.5f, 0}, {1, 3, 14}, {1, 0, 0, 0}, false}; }

inline engine::NavGeometry FloorWithWall() {
    engine::NavGeometry g;
    const engine::Matrix4 identity(1.0f);
    g.AddBox(Floor().center, Floor().size, engine::NavArea::Walkable, identity);
    g.AddBox(Wall().center, Wall().size, engine::NavArea::NotWalkable, identity);
    return g;
}

// A world with one surface holding the given boxes, stepped at 30 frames a second.
class NavWorld {
public:
    explicit NavWorld(std::vector<NavBox> boxes) {
        auto& ground = world.CreateObject("Ground");
        surface = ground.AddComponent<engine::NavMeshSurface>();
        surface->settings = SmallSettings();
        surface->boxes = std::move(boxes);
    }

    engine::NavMeshAgent& Agent(const std::string& name, const Vector3& at) {
        auto& o = world.CreateObject(name);
        o.transform().SetPosition(at);
        return *o.AddComponent<engine::NavMeshAgent>();
    }
    engine::NavigationSystem& nav() { return engine::NavigationSystem::Of(world); }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.Step(1.0f / 30.0f);
    }
    // Steps until done() holds, at most maxFrames; true when it held.
    template <typename F>
    bool StepUntil(F done, int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            Step();
        }
        return done();
    }

    engine::LogCapture log;
    engine::World world;
    engine::NavMeshSurface* surface = nullptr;
};

// Distance in the ground plane.
inline float Flat(const Vector3& a, const Vector3& b) {
    return glm::distance(glm::vec2(a.x, a.z), glm::vec2(b.x, b.z));
}

}  // namespace navtest
