/*
 * Checks that a transform's world matrix, which is kept between reads, is never stale after a
 * change to it or to a transform above it. The fixture builds a chain of three objects and a
 * separate one, and reads their matrices so that there are kept ones to go stale. After each
 * change the matrix returned is compared with one multiplied up from the local values, which uses
 * nothing that was kept. A last test does the same for an instantiated copy.
 */
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/math/Rotation.h"

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include <functional>
#include <string>

using namespace engine;

namespace {

// The world matrix worked out afresh from the local values up the parent chain.
Matrix4 FromLocals(const Transform& t) {
    // Applied to a point from right to left: scale, then rotation, then translation. Another order
    // would let the scale or rotation act on the offset too.
    const Matrix4 local = glm::translate(Matrix4(1), t.localPosition()) * glm::mat4_cast(t.localRotation()) *
                          glm::scale(Matrix4(1), t.localScale());
    // The parent's matrix goes on the left, so a point passes through its own locals first and
    // each ancestor's after that; a root ends the recursion.
    return t.parent() ? FromLocals(*t.parent()) * local : local;
}

::testing::AssertionResult KeptMatrixIsCurrent(const Transform& t) {
    // The tolerance below absorbs the rounding between the two ways of computing; the first index
    // is the column, as glm stores matrices.
    const Matrix4 kept = t.localToWorldMatrix(), fresh = FromLocals(t);
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            if (std::abs(kept[c][r] - fresh[c][r]) > 1e-4f)
                return ::testing::AssertionFailure() << t.gameObject().name() << ": kept [" << c << "][" << r
                                                     << "] = " << kept[c][r] << ", from its locals " << fresh[c][r];
    return ::testing::AssertionSuccess();
}

class TransformTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetConsole(false);
        // With the offsets below, the child stands at (1, 2, 5) and the grandchild at (2, 2, 5).
        parent.transform().SetPosition({1, 2, 3});
        child.transform().SetParent(&parent.transform());
        child.transform().SetLocalPosition({0, 0, 2});
        grandchild.transform().SetParent(&child.transform());
        grandchild.transform().SetLocalPosition({1, 0, 0});
        other.transform().SetPosition({-5, 0, 4});
        // Turned, so that a child moved under it gets a different rotation as well as a different
        // position.
        other.transform().SetLocalEulerAngles({0, 90, 0});
        // Every matrix read once, so that each change below has a kept one to make stale.
        for (Object* o : {&parent, &child, &grandchild, &other}) o->transform().localToWorldMatrix();
    }

    World world;
    // The references are bound as the fixture is constructed, so the world has to be declared
    // before them.
    Object& parent = world.CreateObject("parent");
    Object& child = world.CreateObject("child");
    Object& grandchild = world.CreateObject("grandchild");
    Object& other = world.CreateObject("other");
};

TEST_F(TransformTest, KeptWorldMatricesBelowFollowEveryChangeAbove) {
    struct Case {
        std::string what;
        std::function<void()> change;
    };
    // The changes pile up on one hierarchy, so the order matters: the cases on the parent come
    // while the chain is whole, and those that take it apart come last.
    const Case cases[] = {
        {"parent moved",
         [&] {
             parent.transform().SetPosition({4, 0, -1});
         }},
        {"parent moved locally",
         [&] {
             parent.transform().SetLocalPosition({0, 5, 0});
         }},
        {"parent translated",
         [&] {
             parent.transform().Translate({1, 0, 0});
         }},
        {"parent rotated",
         [&] {
             parent.transform().SetRotation(Euler({0, 45, 0}));
         }},
        {"parent rotated locally",
         [&] {
             parent.transform().SetLocalRotation(Euler({30, 0, 0}));
         }},
        {"parent turned by euler angles",
         [&] {
             parent.transform().SetLocalEulerAngles({0, 0, 60});
         }},
        {"parent rotated in place",
         [&] {
             parent.transform().Rotate({0, 20, 0});
         }},
        {"parent rotated about the world",
         [&] {
             // Turns about the world's axes, so the result depends on the rotation left by the
             // cases before.
             parent.transform().Rotate({10, 0, 0}, Space::World);
         }},
        {"parent looking elsewhere",
         [&] {
             parent.transform().LookAt({10, 2, 3});
         }},
        {"parent scaled",
         [&] {
             parent.transform().SetLocalScale({2, 0.5f, 3});
         }},
        {"child moved",
         [&] {
             child.transform().SetLocalPosition({0, 1, 0});
         }},
        {"child moved under another, keeping its place",
         [&] { child.transform().SetParent(&other.transform(), true); }},
        {"child moved under another, keeping its locals",
         [&] { child.transform().SetParent(&other.transform(), false); }},
        {"child made a root, keeping its locals", [&] { child.transform().SetParent(nullptr, false); }},
        {"grandchild moved under the parent", [&] { grandchild.transform().SetParent(&parent.transform(), false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        // All four are checked after each change, including those it shouldn't affect. The reads
        // also bring the kept matrices up to date, ready for the next case to make stale.
        for (Object* o : {&parent, &child, &grandchild, &other}) EXPECT_TRUE(KeptMatrixIsCurrent(o->transform()));
    }
}

TEST_F(TransformTest, ACopyOfAHierarchyStandsWhereItIsPlaced) {
    parent.transform().SetLocalScale({2, 2, 2});
    // The given position and rotation replace the root's own, while its scale of 2 carries over to
    // the copy.
    Object& copy = world.Instantiate(parent, Vector3(10, 0, 0), Euler({0, 90, 0}));
    Transform* copiedGrandchild = copy.transform().Find("child/grandchild");
    ASSERT_NE(copiedGrandchild, nullptr);
    EXPECT_TRUE(KeptMatrixIsCurrent(*copiedGrandchild));
    // The same hierarchy, turned a quarter round and moved: the grandchild's place follows.
    const Vector3 placed = Vector3(copiedGrandchild->localToWorldMatrix()[3]);
    // Child and grandchild offsets add up to (1, 0, 2); doubled by the root's scale that is (2, 0,
    // 4), which is then turned and moved to (10, 0, 0).
    EXPECT_NEAR(glm::distance(placed, Vector3(10, 0, 0) + Euler({0, 90, 0}) * (2.0f * Vector3(1, 0, 2))), 0, 1e-4f);
}

}  // namespace
