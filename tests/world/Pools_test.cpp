/*
 * Checks how named pools hand out, recycle, warm and hide their copies, and how a bad pool list is
 * reported. The fixture loads the menu scene and insists on the game root before a test touches
 * the pool manager. An inactive copy counts as free, and taking one does not activate it, so tests
 * that need a copy to be in use activate it themselves. Frames are run where destruction or a
 * delayed hide has to take effect. The pool list test stands apart, with its own world and content
 * folder on disk.
 */
#include "core/GameRoot.h"
#include "support/GameFixture.h"
#include "support/TempFolder.h"
#include "world/PoolManager.h"

#include <fstream>

namespace tf {
namespace {

class PoolsTest : public testing::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        ASSERT_TRUE(world->LoadSceneNow("Menu"));
        ASSERT_TRUE(GameRoot::Instance);
    }
    // Gives a reference to the live pool, so a cap or warm count set through it takes effect at
    // once. An unknown name throws.
    ObjectPool& Pool(const std::string& name) { return PoolManager::Instance().poolDict.at(name); }
};

TEST_F(PoolsTest, TheListDefinesEveryPoolTheCodeAsksFor) {
    for (const char* name : {"Explosion", "ExplosionTank", "ExplosionPlay", "Grenade", "GrenadeEnemy", "MuzzleFlash"})
        EXPECT_TRUE(PoolManager::Instance().poolDict.contains(name)) << name;
}

TEST_F(PoolsTest, FullPoolRecyclesItsOldestCopy) {
    ObjectPool& pool = Pool("Grenade");
    pool.MaxCount = 3;
    std::vector<engine::Handle<engine::Object>> copies;
    for (int i = 0; i < 3; ++i) {
        engine::Object* go = PoolManager::Instance().GetObject("Grenade");
        ASSERT_NE(go, nullptr);
        // Makes the copy busy; left inactive, it would be handed out again and the pool would
        // never fill.
        go->SetActive(true);
        copies.emplace_back(go);
    }
    engine::Object* fourth = PoolManager::Instance().GetObject("Grenade");
    // Gives the destruction a frame to go through before the handle is tested.
    Frames(1);
    EXPECT_FALSE(copies[0]);  // destroyed although in use
    EXPECT_EQ(pool.TemplateList.size(), 3u);
    // The list runs from oldest to newest: the first copy left the front and its replacement
    // joined the back.
    EXPECT_EQ(pool.TemplateList.back().Get(), fourth);
}

TEST_F(PoolsTest, FreeCopyIsReturnedUnchanged) {
    auto& pm = PoolManager::Instance();
    // Callers activate what they take, as the effects do.
    auto take = [&] {
        engine::Object* go = pm.GetObject("Explosion");
        go->SetActive(true);
        return go;
    };
    engine::Object* a = take();
    engine::Object* b = take();
    engine::Object* c = take();
    EXPECT_TRUE(a != b && b != c);
    c->SetActive(false);
    c->transform().SetPosition({4, 5, 6});
    // Only c is inactive, so it must be the one returned, still asleep and where it was left.
    EXPECT_EQ(pm.GetObject("Explosion"), c);
    EXPECT_FALSE(c->activeSelf());
    EXPECT_NEAR(c->transform().position().y, 5, 1e-6);
    EXPECT_TRUE(a->activeSelf() && b->activeSelf());

    engine::Object* placed = pm.GetObject("Explosion", {1, 2, 3}, engine::Quaternion(1, 0, 0, 0));
    // c was never activated after the last take, so it is still free; this overload also moves it
    // to the given position.
    EXPECT_EQ(placed, c);
    EXPECT_NEAR(placed->transform().position().x, 1, 1e-6);
}

TEST_F(PoolsTest, WarmCopiesWaitAsleepAndAreHandedOutBeforeANewOneIsMade) {
    auto& pm = PoolManager::Instance();
    ObjectPool& pool = Pool("Explosion");
    pool.WarmCount = 3;
    pool.Warm();
    pool.Warm();  // tops up, no more
    ASSERT_EQ(pool.TemplateList.size(), 3u);
    for (const auto& copy : pool.TemplateList) {
        EXPECT_FALSE(copy->activeSelf());
        // Asleep: nothing of the copy has run (an explosion would go off when enabled).
        EXPECT_FALSE(copy->activeInHierarchy());
    }
    const engine::Object* first = pool.TemplateList[0].Get();
    engine::Object* taken = pm.GetObject("Explosion");
    // Free copies are taken from the front of the list.
    EXPECT_EQ(taken, first);
    taken->SetActive(true);
    EXPECT_TRUE(taken->activeInHierarchy());
    EXPECT_EQ(pool.TemplateList.size(), 3u);

    ObjectPool& small = Pool("Grenade");
    // A warm count above the cap must stop at the cap rather than overfill the pool.
    small.WarmCount = small.MaxCount + 5;
    small.Warm();
    EXPECT_EQ(small.TemplateList.size(), static_cast<std::size_t>(small.MaxCount));
}

TEST_F(PoolsTest, UnknownNamesLogOneMessageAndGiveNone) {
    engine::LogCapture log;
    EXPECT_EQ(PoolManager::Instance().GetObject("Nope"), nullptr);
    EXPECT_TRUE(log.Contains("没有这个 Nope 池子！"));
    PoolManager::Instance().HideAllObject("Nope");
    // One message from GetObject and one from HideAllObject.
    EXPECT_EQ(log.Count("没有这个 Nope 池子！"), 2);
    EXPECT_EQ(PoolManager::Instance().GetObject("Nope", {0, 0, 0}, engine::Quaternion(1, 0, 0, 0)), nullptr);

    auto& stranger = world->CreateObject("stranger");
    log.Clear();
    // An object that no pool owns is left as it is, and neither it nor null is logged.
    PoolManager::Instance().HideObject(&stranger);
    PoolManager::Instance().HideObject(nullptr);
    EXPECT_TRUE(stranger.activeSelf());
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(PoolsTest, DelayedHidesFollowGameTimeAndAreCancelledByANewBattle) {
    auto& pm = PoolManager::Instance();
    engine::Object* mark = pm.GetObject("BulletMarkConcrete");
    mark->SetActive(true);
    pm.HideObject(mark, 2);
    Frames(90);  // 1.5 s
    EXPECT_TRUE(mark->activeSelf());
    // 121 frames in all at 60 a second, one more than the 2 s delay needs.
    Frames(31);
    EXPECT_FALSE(mark->activeSelf());

    // Handed out again before the delay ends: hidden all the same.
    mark->SetActive(true);
    pm.HideObject(mark, 1);
    Frames(61);
    EXPECT_FALSE(mark->activeSelf());

    mark->SetActive(true);
    pm.HideObject(mark, 2);
    Frames(60);
    // Comes halfway through the delay. It must drop the pending hide and make the pool forget its
    // copies: a further 2 s later the mark still shows, and the pool gives out a different object.
    pm.InitAllPool();
    Frames(120);
    EXPECT_TRUE(mark->activeSelf());
    EXPECT_FALSE(Pool("BulletMarkConcrete").Contains(mark));
    EXPECT_NE(pm.GetObject("BulletMarkConcrete"), mark);
}

TEST_F(PoolsTest, DelayedHideSurvivesASceneLoadOnTheRoot) {
    auto& pm = PoolManager::Instance();
    engine::Object* smoke = pm.GetObject("MuzzleSmoke");
    // The raw pointer can't be used once the scene is replaced; the handle reads false instead.
    engine::Handle<engine::Object> handle = smoke;
    pm.HideObject(smoke, 1);
    ASSERT_TRUE(world->LoadSceneNow("Menu"));  // the copy goes with its scene
    Frames(70);
    EXPECT_FALSE(handle);
    // The delay has run out on a copy that no longer exists, and its entry must be cleared all the
    // same.
    EXPECT_EQ(pm.PendingHides(), 0u);
}

TEST(PoolListTest, DuplicateNamesAndBadCapsNameTheFileAndField) {
    engine::Log::SetConsole(false);
    const tf_test::TempFolder folder("tf_pool_list_");
    const auto& dir = folder.path();
    std::filesystem::create_directories(dir / "resources");
    std::filesystem::create_directories(dir / "templates");
    std::ofstream(dir / "build.json") << R"({"scenes": []})";
    std::ofstream(dir / "templates" / "T.json") << R"({"name": "T"})";
    // Entry 1 repeats the name of entry 0, and entry 2 has a cap of zero. Both faults must be
    // reported from a single load, with indices counted from 0.
    std::ofstream(dir / "resources" / "pool.json") << R"({"type": "ObjectPoolList", "PoolList": [
        {"Name": "A", "Template": {"template": "T"}, "MaxCount": 2},
        {"Name": "A", "Template": {"template": "T"}, "MaxCount": 2},
        {"Name": "B", "Template": {"template": "T"}, "MaxCount": 0}]})";
    engine::World world;
    engine::ContentLibrary lib(world, dir);
    EXPECT_EQ(lib.LoadAsset<ObjectPoolList>("pool"), nullptr);
    ASSERT_EQ(lib.lastErrors().size(), 2u);
    EXPECT_NE(lib.lastErrors()[0].find("resources/pool.json: PoolList[1].Name: duplicate pool name \"A\""),
              std::string::npos);
    EXPECT_NE(lib.lastErrors()[1].find("PoolList[2].MaxCount"), std::string::npos);
}

}  // namespace
}  // namespace tf
