/*
 * Checks the pooled tracers and shell casings in the range scene. The fixture takes the scene's
 * bullet pool and requires it to be filled to its maximum. Tests launch tracers with GetBullet,
 * let time pass and find them again as the active entries of the pool's list. Casings come from a
 * separate pool that hands them out in a fixed rotation.
 */
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "support/PlayerTestSupport.h"
#include "world/BulletPool.h"
#include "world/ShellPool.h"

namespace tf::testing {
namespace {

class ProjectilePoolsTest : public PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        Load("range");
        pool = BulletPool::Instance.Get();
        ASSERT_NE(pool, nullptr);
        ASSERT_EQ(pool->bulletList.size(), static_cast<std::size_t>(pool->maxBulletNum));
    }
    int Flying() const {
        int n = 0;
        // Empty handles and inactive tracers add 0, a tracer in flight adds 1.
        for (const auto& t : pool->bulletList) n += t && t->activeSelf();
        return n;
    }
    BulletPool* pool = nullptr;
};

TEST_F(ProjectilePoolsTest, TracerToAPointGlidesThereAndVanishesJustShortOfIt) {
    const int before = Flying();
    // 50 units in 0.5 s is 100 units per second, so z is about 25 after 0.25 s. It still shows at
    // 0.45 s and is gone by 0.55 s.
    pool->GetBullet({0, 5, 0}, engine::IdentityRotation(), {0, 5, 50}, 0.5f, true);
    EXPECT_EQ(Flying(), before + 1);
    engine::Object* tracer = nullptr;
    for (const auto& t : pool->bulletList)
        if (t && t->activeSelf()) tracer = t.Get();
    ASSERT_NE(tracer, nullptr);
    Seconds(0.25f);
    EXPECT_NEAR(tracer->transform().position().z, 25, 2.0f);
    Seconds(0.2f);
    EXPECT_TRUE(tracer->activeSelf());
    Seconds(0.1f);
    EXPECT_FALSE(tracer->activeSelf());
    EXPECT_LT(tracer->transform().position().z, 50);
}

TEST_F(ProjectilePoolsTest, HitAtNoDistanceIsNeverSeen) {
    const int before = Flying();
    // Start and target coincide and the flight time is 0, so no tracer may be left active.
    pool->GetBullet({0, 5, 0}, engine::IdentityRotation(), {0, 5, 0}, 0, true);
    EXPECT_EQ(Flying(), before);
}

TEST_F(ProjectilePoolsTest, MissFliesStraightOnForASecondAndStopsWhilePaused) {
    // With the last argument false the tracer follows the given direction, here +x, and not the
    // target point. It covers about 100 units in half a second.
    pool->GetBullet({0, 5, 0}, engine::Vector3(1, 0, 0), {0, 0, 0}, 1, false);
    engine::Object* tracer = nullptr;
    for (const auto& t : pool->bulletList)
        if (t && t->activeSelf()) tracer = t.Get();
    ASSERT_NE(tracer, nullptr);
    Seconds(0.5f);
    const float x = tracer->transform().position().x;
    EXPECT_NEAR(x, 100, 5);
    engine::Time::SetTimeScale(0);
    Seconds(1);
    EXPECT_FLOAT_EQ(tracer->transform().position().x, x);
    engine::Time::SetTimeScale(1);
    // Flight time is now 1.1 s without the pause, just past the one-second life.
    Seconds(0.6f);
    EXPECT_FALSE(tracer->activeSelf());
}

TEST_F(ProjectilePoolsTest, BusyFullPoolRecyclesItsOldestTracer) {
    // A copy of the handle, so it can still be tested after its tracer is destroyed.
    const auto oldest = pool->bulletList.front();
    // No frame runs in this loop, so none of the tracers can finish and free its place.
    for (int i = 0; i < pool->maxBulletNum; ++i)
        pool->GetBullet({0, 5, 0}, engine::IdentityRotation(), {0, 5, 90}, 1, true);
    ASSERT_EQ(Flying(), pool->maxBulletNum);
    pool->GetBullet({0, 5, 0}, engine::IdentityRotation(), {0, 5, 90}, 1, true);
    EXPECT_EQ(pool->bulletList.size(), static_cast<std::size_t>(pool->maxBulletNum));
    Frames(1);
    EXPECT_FALSE(oldest);
    EXPECT_EQ(Flying(), pool->maxBulletNum);
}

TEST_F(ProjectilePoolsTest, CasingsTakeTheirTurnInAFixedRing) {
    ShellPool& shells = *ShellPool::Instance;
    shells.maxShell1Num = 3;
    // Run again by hand to rebuild the casings with the new count of 3.
    shells.Awake();
    ASSERT_EQ(shells.shellList1.size(), 3u);
    engine::Rigidbody* first = shells.GetShell(1, {1, 2, 3});
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isKinematic());
    EXPECT_TRUE(first->gameObject().activeSelf());
    EXPECT_EQ(first->transform().position(), engine::Vector3(1, 2, 3));
    EXPECT_NE(shells.GetShell(1, {0, 0, 0}), first);
    EXPECT_NE(shells.GetShell(1, {0, 0, 0}), first);
    // The fourth call comes round to the first casing and moves it, although it is still active.
    EXPECT_EQ(shells.GetShell(1, {4, 5, 6}), first);
    EXPECT_EQ(first->transform().position(), engine::Vector3(4, 5, 6));
    EXPECT_EQ(shells.GetShell(4, {0, 0, 0}), nullptr);
}

}  // namespace
}  // namespace tf::testing
