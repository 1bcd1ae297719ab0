/*
 * Checks when routines resume within a frame, what they wait for and what ends them. A test starts
 * one of the host component's routines, which runs at once to its first co_await, and then steps
 * the world frame by frame to resume it. Progress shows through a shared trace or through counters
 * that the test owns and passes in by pointer. The last test uses its own thread to control the
 * order in which thread-local objects are destroyed.
 */
#include "engine/core/Log.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

using namespace engine;

namespace {

// Written by the host's callbacks and routines alike, so one list shows their order relative to
// each other.
std::vector<std::string> g_trace;

struct Host : Component {
    void Update() override { g_trace.push_back("Update"); }
    void LateUpdate() override { g_trace.push_back("LateUpdate"); }

    Routine Frames() {
        g_trace.push_back("r0");
        co_await NextFrame{};
        g_trace.push_back("r1");
        co_await EndOfFrame{};
        g_trace.push_back("r2");
    }
    // The counter is written after the wait, so it must outlive the routine; the same holds for
    // the pointers passed to the routines below.
    Routine Seconds(double s, int* done) {
        co_await WaitSeconds(s);
        ++*done;
    }
    Routine Until(const bool* flag, int* done) {
        co_await WaitUntil([flag] { return *flag; });
        ++*done;
    }
    Routine Chain(int* done) {
        // Lives in the coroutine's own frame, so its address stays valid for the nested routine
        // while this one is suspended.
        int inner = 0;
        RoutineHandle h = StartCoroutine(Seconds(0.1, &inner));
        co_await WaitFor(h);
        *done = inner;
    }
    Routine Forever(int* ticks) {
        for (;;) {
            ++*ticks;
            co_await NextFrame{};
        }
    }
};

// Conditions must survive the compiler destroying co_await temporaries twice.
static_assert(RoutineCondition<decltype([p = static_cast<int*>(nullptr)] { return p != nullptr; })>);
// A shared_ptr capture has a destructor with effects, and running it twice would release the count
// twice; a raw pointer has none.
static_assert(!RoutineCondition<decltype([p = std::shared_ptr<int>()] { return p != nullptr; })>);

class RoutineTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_trace.clear();
        Log::SetConsole(false);
        host = world.CreateObject("host").AddComponent<Host>();
        // Gets the host's first frame out of the way; the clear after it leaves the tests an empty
        // trace.
        world.Step(kFrame);
        g_trace.clear();
    }
    World world;
    Host* host = nullptr;
    static constexpr float kFrame = 1.0f / 60.0f;
};

TEST_F(RoutineTest, RunsAtOnceThenAfterUpdatesThenAtEndOfFrame) {
    host->StartCoroutine(host->Frames());
    EXPECT_EQ(g_trace, (std::vector<std::string>{"r0"}));
    world.Step(kFrame);
    EXPECT_EQ(g_trace, (std::vector<std::string>{"r0", "Update", "r1", "LateUpdate", "r2"}));
}

TEST_F(RoutineTest, SecondsCountGameTimeAndFreezeAtTimeScaleZero) {
    int done = 0;
    host->StartCoroutine(host->Seconds(0.5, &done));
    world.clock().timeScale = 0;
    // At normal scale these 120 frames would be 2 seconds, four times the wait.
    for (int i = 0; i < 120; ++i) world.Step(kFrame);
    EXPECT_EQ(done, 0);
    world.clock().timeScale = 1;
    // 29 frames make 0.483 s, just short of 0.5. The 30th lands on the limit, where rounding may
    // fall either way, so two more steps are made before the check.
    for (int i = 0; i < 29; ++i) world.Step(kFrame);
    EXPECT_EQ(done, 0);
    world.Step(kFrame);
    world.Step(kFrame);
    EXPECT_EQ(done, 1);
}

TEST_F(RoutineTest, ConditionAndNestedRoutine) {
    bool flag = false;
    int until = 0, chain = 0;
    host->StartCoroutine(host->Until(&flag, &until));
    host->StartCoroutine(host->Chain(&chain));
    for (int i = 0; i < 3; ++i) world.Step(kFrame);
    EXPECT_EQ(until, 0);
    flag = true;
    world.Step(kFrame);
    EXPECT_EQ(until, 1);
    // With the four frames above this makes 14, or 0.23 s, enough for the inner 0.1 s wait and the
    // outer routine's resumption.
    for (int i = 0; i < 10; ++i) world.Step(kFrame);
    EXPECT_EQ(chain, 1);
}

TEST_F(RoutineTest, DeactivationAndDestructionStopRoutinesButDisablingDoesNot) {
    int ticks = 0;
    auto h = host->StartCoroutine(host->Forever(&ticks));
    host->SetEnabled(false);
    world.Step(kFrame);
    // One tick from the start and one from the step: a disabled component's routines go on.
    EXPECT_EQ(ticks, 2);
    EXPECT_TRUE(h.Running());
    host->gameObject().SetActive(false);
    EXPECT_FALSE(h.Running());
    host->gameObject().SetActive(true);
    world.Step(kFrame);
    // Reactivating doesn't revive a stopped routine, so the count stands still.
    EXPECT_EQ(ticks, 2);

    auto h2 = host->StartCoroutine(host->Forever(&ticks));
    world.Destroy(host->gameObject());
    world.Step(kFrame);
    EXPECT_FALSE(h2.Running());
    EXPECT_EQ(world.routines().ActiveCount(), 0u);
}

TEST_F(RoutineTest, StopCoroutineAndStartOnInactiveObject) {
    int ticks = 0;
    auto h = host->StartCoroutine(host->Forever(&ticks));
    host->StopCoroutine(h);
    world.Step(kFrame);
    // The single tick comes from the start itself, before the stop.
    EXPECT_EQ(ticks, 1);

    LogCapture log;
    host->gameObject().SetActive(false);
    auto none = host->StartCoroutine(host->Forever(&ticks));
    EXPECT_FALSE(none.Running());
    EXPECT_TRUE(log.ContainsSubstring("inactive"));
}

// A thread's routine storage ends before the thread's objects made earlier, as the main
// thread's ends before the program's statics: a world kept in one still starts and frees
// routines after that end.
TEST(RoutineStorageTest, AWorldOutlivingItsThreadsRoutineStorageStillFreesItsRoutines) {
    int ticks = 0;
    std::thread([&ticks] {
        struct Keeper {
            std::unique_ptr<World> world;
            Host* host = nullptr;
            int* ticks = nullptr;
            // Runs at thread exit, after the routine storage has ended; it both starts a routine
            // and frees the suspended ones with the world.
            ~Keeper() {
                host->StartCoroutine(host->Forever(ticks));
                world.reset();
            }
        };
        // Has to be constructed before the thread's first routine starts, since thread-local
        // objects are destroyed in reverse order of construction.
        thread_local Keeper keeper;
        keeper.world = std::make_unique<World>();
        keeper.host = keeper.world->CreateObject("host").AddComponent<Host>();
        keeper.ticks = &ticks;
        keeper.host->StartCoroutine(keeper.host->Forever(&ticks));
        keeper.world->Step(1.0f / 60.0f);
    }).join();
    // One tick from the first start, one from the step and one from the start in the destructor.
    EXPECT_EQ(ticks, 3);
}

}  // namespace
