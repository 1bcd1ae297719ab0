/*
 * Gives the physics tests a fresh world and short helpers that put colliders and bodies into it.
 * Make places an object and sets its layer, the shape helpers add a collider on top of that, and
 * Ball adds a rigid body to a sphere. The helpers return references to components that live in the
 * world, so these last as long as their objects do. Time passes when a test calls Steps.
 */
#pragma once

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

#include <gtest/gtest.h>

#include <string>

namespace phystest {

using namespace engine;

// A world with physics, stepped one fixed step (0.02 s) per frame.
class PhysicsTest : public ::testing::Test {
protected:
    PhysicsTest() : physics(PhysicsWorld::Of(world)) { Log::SetConsole(false); }

    Object& Make(const std::string& name, const Vector3& at, int layer = 0) {
        Object& o = world.CreateObject(name);
        o.transform().SetPosition(at);
        o.SetLayer(layer);
        return o;
    }
    BoxCollider& Box(const std::string& name, const Vector3& at, const Vector3& size = {1, 1, 1}, int layer = 0) {
        auto* box = Make(name, at, layer).AddComponent<BoxCollider>();
        box->SetSize(size);
        return *box;
    }
    SphereCollider& Sphere(const std::string& name, const Vector3& at, float radius = 0.5f, int layer = 0) {
        auto* sphere = Make(name, at, layer).AddComponent<SphereCollider>();
        sphere->SetRadius(radius);
        return *sphere;
    }
    // A dynamic ball.
    Rigidbody& Ball(const std::string& name, const Vector3& at, float radius = 0.5f, float mass = 1) {
        SphereCollider& s = Sphere(name, at, radius);
        auto* rb = s.gameObject().AddComponent<Rigidbody>();
        rb->SetMass(mass);
        return *rb;
    }
    // A wide floor whose top is at y = 0.
    BoxCollider& Floor(int layer = 0) { return Box("Floor", {0, -0.5f, 0}, {40, 1, 40}, layer); }

    void Steps(int n) {
        // Fifty steps make one simulated second.
        for (int i = 0; i < n; ++i) world.Step(0.02f);
    }

    // Must stay declared before physics: members are built in order of declaration, and the
    // constructor hands this world to PhysicsWorld::Of.
    World world;
    PhysicsWorld& physics;
};

}  // namespace phystest
