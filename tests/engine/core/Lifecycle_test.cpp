/*
 * Checks when the world calls component hooks and in what order, as objects are created, switched
 * on and off, pooled and destroyed, and also covers delayed destruction, fixed steps, lookup and
 * reparenting. Test components append "id.Hook" to one global list, which a test compares with the
 * exact sequence it expects. The fixture empties the list before each test, and many tests empty
 * it again after their set-up, so that only the calls under study remain. Time moves on through
 * Step, in frames of 1/60 s.
 */
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace engine;

namespace {

// One list for all components, so that calls on different objects can be compared as a single
// sequence.
std::vector<std::string> g_calls;

struct Probe : Component {
    std::string id;
    void Awake() override { g_calls.push_back(id + ".Awake"); }
    void OnEnable() override { g_calls.push_back(id + ".OnEnable"); }
    void Start() override { g_calls.push_back(id + ".Start"); }
    void Update() override { g_calls.push_back(id + ".Update"); }
    void LateUpdate() override { g_calls.push_back(id + ".LateUpdate"); }
    void FixedUpdate() override { g_calls.push_back(id + ".FixedUpdate"); }
    void OnDisable() override { g_calls.push_back(id + ".OnDisable"); }
    void OnDestroy() override { g_calls.push_back(id + ".OnDestroy"); }
};

// A behaviour with one hook: the world stops calling the hooks its class leaves empty.
struct LateOnly final : Component {
    std::string id;
    void LateUpdate() override { g_calls.push_back(id + ".LateUpdate"); }
};

// Runs an action from its Update, after noting the call.
struct Driver final : Component {
    std::function<void()> action;
    void Update() override {
        g_calls.push_back("driver.Update");
        if (action) action();
    }
};

// The id is set once the component exists; since LateOnly records nothing but LateUpdate, no entry
// appears without it.
LateOnly* AddLateOnly(Object& o, std::string id) {
    auto* p = o.AddComponent<LateOnly>();
    p->id = std::move(id);
    return p;
}

// On an active object Awake and OnEnable run inside AddComponent, before the id is set, so they
// are logged as ".Awake" and ".OnEnable". Tests that need the id there build the object inactive
// first.
Probe* AddProbe(Object& o, std::string id) {
    auto* p = o.AddComponent<Probe>();
    p->id = std::move(id);
    return p;
}

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_calls.clear();
        Log::SetConsole(false);
        // Fixed steps have their own test; keep them out of the order checks.
        world.clock().fixedDeltaTime = 1.0f;
    }
    World world;
    static constexpr float kFrame = 1.0f / 60.0f;
};

TEST_F(LifecycleTest, ActiveObjectRunsHooksInFrameOrder) {
    Object& o = world.CreateObject("a");
    // Awake and OnEnable run when the component is added; the id is set afterwards.
    g_calls.clear();
    auto* p = AddProbe(o, "x");
    (void)p;
    // Start waits for the first step and comes right before the first Update; the second step
    // shows that it is not repeated.
    world.Step(kFrame);
    world.Step(kFrame);
    EXPECT_EQ(g_calls, (std::vector<std::string>{".Awake", ".OnEnable", "x.Start", "x.Update", "x.LateUpdate",
                                                 "x.Update", "x.LateUpdate"}));
}

TEST_F(LifecycleTest, InactiveObjectAwakesOnlyWhenActivated) {
    auto detached = world.CreateDetached("a");
    detached->SetActive(false);
    // Nothing runs on an inactive object, so the id is in place before the first hook. Being
    // adopted and stepped does not wake the component either; only activation does.
    auto* p = detached->AddComponent<Probe>();
    p->id = "x";
    Object& o = world.Adopt(std::move(detached));
    world.Step(kFrame);
    EXPECT_TRUE(g_calls.empty());
    o.SetActive(true);
    world.Step(kFrame);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"x.Awake", "x.OnEnable", "x.Start", "x.Update", "x.LateUpdate"}));
}

TEST_F(LifecycleTest, ParentActivityGovernsChildren) {
    Object& parent = world.CreateObject("p");
    Object& child = world.CreateObject("c", &parent);
    AddProbe(child, "c");
    g_calls.clear();
    // The child's own switch stays on, but it counts as active only while its parent is active
    // too, so its component is disabled.
    parent.SetActive(false);
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_TRUE(child.activeSelf());
    // Already inactive through its parent, so no second OnDisable follows. Now that its own switch
    // is off as well, the parent's return does not enable it; the single OnEnable comes from the
    // child's own activation.
    child.SetActive(false);
    parent.SetActive(true);
    EXPECT_FALSE(child.activeInHierarchy());
    child.SetActive(true);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"c.OnDisable", "c.OnEnable"}));
}

TEST_F(LifecycleTest, DisabledComponentIsNotUpdatedAndStartWaitsForEnable) {
    Object& o = world.CreateObject("a");
    auto* p = AddProbe(o, "x");
    // Disabled after Awake but before the first step, so Start is still owed. It comes in the
    // first frame after enabling, behind OnEnable.
    p->SetEnabled(false);
    g_calls.clear();
    world.Step(kFrame);
    EXPECT_TRUE(g_calls.empty());
    p->SetEnabled(true);
    world.Step(kFrame);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"x.OnEnable", "x.Start", "x.Update", "x.LateUpdate"}));
}

TEST_F(LifecycleTest, HooksRunInRegistrationOrderForEveryClassThatHasThem) {
    Object& a = world.CreateObject("a");
    AddLateOnly(a, "a");
    Object& p = world.CreateObject("p");
    AddProbe(p, "p");
    world.Step(kFrame);
    world.Step(kFrame);
    // One of a class already seen, and one destroyed between frames.
    Object& b = world.CreateObject("b");
    AddLateOnly(b, "b");
    // The object lives on until the end of the next frame: a.LateUpdate appears once more in the
    // first of the two steps and is missing from the second.
    world.Destroy(a);
    g_calls.clear();
    world.Step(kFrame);
    world.Step(kFrame);
    // b was registered last and so runs last, even though its class was first seen on a, ahead of
    // p. Order goes by component, not by class.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"p.Update", "a.LateUpdate", "p.LateUpdate", "b.LateUpdate",
                                                 "p.Update", "p.LateUpdate", "b.LateUpdate"}));
}

TEST_F(LifecycleTest, SleepingObjectsWaitUntilActivatedThenStartOnceAndKeepRegistrationOrder) {
    // A pool's warmed copies with an active object between them.
    Object& first = world.CreateObject("first");
    AddProbe(first, "first");
    Object& active = world.CreateObject("active");
    AddProbe(active, "active");
    Object& last = world.CreateObject("last");
    AddProbe(last, "last");
    // Both were awakened and enabled when their probes were added, but they go to sleep before any
    // step, so their Start is still to come.
    first.SetActive(false);
    last.SetActive(false);
    world.Step(kFrame);
    world.Step(kFrame);
    g_calls.clear();
    world.Step(kFrame);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"active.Update", "active.LateUpdate"}));

    // Taken from the pool in the other order: they start and update in the order they were made.
    g_calls.clear();
    // OnEnable runs inside SetActive and so follows the order of these calls. Start and Update run
    // in the step and follow the order of creation, with both Starts before the first Update.
    last.SetActive(true);
    first.SetActive(true);
    world.Step(kFrame);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"last.OnEnable", "first.OnEnable", "first.Start", "last.Start",
                                                 "first.Update", "active.Update", "last.Update", "first.LateUpdate",
                                                 "active.LateUpdate", "last.LateUpdate"}));

    // Back to the pool and out again: no second Start, the same order.
    first.SetActive(false);
    world.Step(kFrame);
    first.SetActive(true);
    // Emptied after the activation, so the expected list holds no OnEnable; a repeated Start would
    // show up at its front.
    g_calls.clear();
    world.Step(kFrame);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"first.Update", "active.Update", "last.Update", "first.LateUpdate",
                                                 "active.LateUpdate", "last.LateUpdate"}));
}

TEST_F(LifecycleTest, ObjectActivatedDuringAPassIsUpdatedWhereItStands) {
    Object& before = world.CreateObject("before");
    AddProbe(before, "before");
    auto* driver = world.CreateObject("driver").AddComponent<Driver>();
    Object& after = world.CreateObject("after");
    AddProbe(after, "after");
    // Lets the existing probes start, so that a Start in the lists below can only belong to the
    // object made during the pass.
    world.Step(kFrame);
    before.SetActive(false);
    after.SetActive(false);
    // Taken out of the pool by an update that runs between them; one made during the pass.
    driver->action = [&] {
        // Its place in the Update pass has gone by, but LateUpdate is a separate pass that comes
        // later, so it still gets that one this frame. The new object gets neither until it has
        // started.
        before.SetActive(true);
        after.SetActive(true);
        AddProbe(world.CreateObject("made"), "made");
        driver->action = nullptr;
    };
    g_calls.clear();
    world.Step(kFrame);
    // The one placed before the driver waits for the next frame, the one after it is updated now;
    // the new one awakes at once and starts next frame.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"driver.Update", "before.OnEnable", "after.OnEnable", ".Awake",
                                                 ".OnEnable", "after.Update", "before.LateUpdate",
                                                 "after.LateUpdate"}));
    g_calls.clear();
    world.Step(kFrame);
    // made.Start comes ahead of every Update in the frame, even those of objects created long
    // before it; its own Update and LateUpdate come last in their passes.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"made.Start", "before.Update", "driver.Update", "after.Update",
                                                 "made.Update", "before.LateUpdate", "after.LateUpdate",
                                                 "made.LateUpdate"}));
}

TEST_F(LifecycleTest, FindObjectsOfTypeSkipsInactiveAndDestroyedInCreationOrder) {
    Object& first = world.CreateObject("first");
    AddLateOnly(first, "first");
    Object& hidden = world.CreateObject("hidden");
    // Only the parent is switched off below, so this one is inactive through the hierarchy while
    // its own switch stays on.
    AddLateOnly(world.CreateObject("child", &hidden), "hidden");
    hidden.SetActive(false);
    Object& dropped = world.CreateObject("dropped");
    AddLateOnly(dropped, "dropped");
    Object& last = world.CreateObject("last");
    LateOnly* removed = AddLateOnly(last, "removed");
    AddLateOnly(last, "last");
    world.Destroy(dropped);
    // Removes one component of two; the object and its other LateOnly remain and must still be
    // found.
    world.Destroy(*removed);
    auto ids = [&](bool includeInactive) {
        std::vector<std::string> out;
        for (LateOnly* l : world.FindObjectsOfType<LateOnly>(includeInactive)) out.push_back(l->id);
        return out;
    };
    // No step has run yet, so the destroyed ones still exist, but the search leaves them out at
    // once. Asking for inactive ones brings back "hidden" and not those.
    EXPECT_EQ(ids(false), (std::vector<std::string>{"first", "last"}));
    EXPECT_EQ(ids(true), (std::vector<std::string>{"first", "hidden", "last"}));
    world.Step(kFrame);
    EXPECT_EQ(ids(false), (std::vector<std::string>{"first", "last"}));
}

TEST_F(LifecycleTest, DestroyTakesEffectAtEndOfFrameAndEmptiesHandles) {
    Object& o = world.CreateObject("a");
    Object& child = world.CreateObject("b", &o);
    // Handles turn false when their target is gone. The plain references o and child must not be
    // used after the step, so the checks go through handles.
    Handle<Object> handle = &o;
    Handle<Object> childHandle = &child;
    Handle<Probe> probe = AddProbe(o, "x");
    world.Destroy(o);
    EXPECT_TRUE(handle);  // still there until the frame ends
    world.Step(kFrame);
    EXPECT_FALSE(handle);
    // The child goes with its parent, though only the parent was passed to Destroy.
    EXPECT_FALSE(childHandle);
    EXPECT_FALSE(probe);
    EXPECT_EQ(g_calls.back(), "x.OnDestroy");
    EXPECT_TRUE(world.roots().empty());
}

TEST_F(LifecycleTest, DelayedDestroyCountsGameTime) {
    Object& o = world.CreateObject("a");
    Handle<Object> handle = &o;
    world.Destroy(o, 0.5f);
    // Set after the call to Destroy and still counted, so the delay is measured as game time
    // passes. At half speed 0.5 s takes 60 frames: 50 are too few, and 62 make about 0.517 s, with
    // a little room for rounding.
    world.clock().timeScale = 0.5f;
    for (int i = 0; i < 50; ++i) world.Step(kFrame);  // 0.416 s of game time
    EXPECT_TRUE(handle);
    for (int i = 0; i < 12; ++i) world.Step(kFrame);
    EXPECT_FALSE(handle);
}

TEST_F(LifecycleTest, FixedStepsFollowGameTime) {
    // Replaces the long fixed step that the fixture sets to keep FixedUpdate out of the other
    // tests.
    world.clock().fixedDeltaTime = 0.02f;
    Object& o = world.CreateObject("a");
    AddProbe(o, "x");
    auto fixedCount = [] { return std::count(g_calls.begin(), g_calls.end(), std::string("x.FixedUpdate")); };
    for (int i = 0; i < 60; ++i) world.Step(kFrame);
    // 60 frames of 1/60 s make 1 s of game time, which holds 50 fixed steps of 0.02 s.
    EXPECT_EQ(fixedCount(), 50);
    EXPECT_NEAR(world.clock().time, 1.0, 1e-4);
    g_calls.clear();
    // Stopped game time gives no fixed steps and a deltaTime of 0, while the unscaled clock runs
    // on from 1 s to 2 s.
    world.clock().timeScale = 0;
    for (int i = 0; i < 60; ++i) world.Step(kFrame);
    EXPECT_EQ(fixedCount(), 0);
    EXPECT_NEAR(world.clock().time, 1.0, 1e-4);
    EXPECT_FLOAT_EQ(world.clock().deltaTime, 0.0f);
    EXPECT_NEAR(world.clock().unscaledTime, 2.0, 1e-4);
}

TEST_F(LifecycleTest, FindAndComponentsInChildren) {
    Object& root = world.CreateObject("root");
    Object& a = world.CreateObject("a", &root);
    Object& b = world.CreateObject("b", &a);
    b.SetTag("Enemy");
    AddProbe(b, "b");
    a.SetActive(false);
    // The probe's object is inactive through its parent a, so the search passes it over unless
    // inactive ones are asked for.
    EXPECT_EQ(root.GetComponentInChildren<Probe>(), nullptr);
    EXPECT_EQ(root.GetComponentInChildren<Probe>(true)->id, "b");
    // This path starts below the transform it is called on, so it leaves out "root", and it does
    // reach inactive objects. World::Find takes the path from the root object's name.
    EXPECT_EQ(root.transform().Find("a/b"), &b.transform());
    EXPECT_EQ(world.Find("root/a/b"), nullptr);  // inactive objects are not found
    EXPECT_EQ(world.FindWithTag("Enemy"), nullptr);
    a.SetActive(true);
    EXPECT_EQ(world.Find("root/a/b"), &b);
    // A name without a path also finds an object deep in the hierarchy.
    EXPECT_EQ(world.Find("b"), &b);
    EXPECT_EQ(world.FindWithTag("Enemy"), &b);
}

TEST_F(LifecycleTest, ReparentKeepsWorldPose) {
    Object& a = world.CreateObject("a");
    a.transform().SetPosition({10, 0, 0});
    a.transform().SetLocalScale({2, 2, 2});
    Object& b = world.CreateObject("b");
    b.transform().SetPosition({11, 1, 0});
    // The local position is worked out anew so that the world position stays: (11 - 10) / 2 = 0.5
    // under a parent at x = 10 with scale 2.
    b.transform().SetParent(&a.transform());
    EXPECT_NEAR(b.transform().position().x, 11, 1e-5);
    EXPECT_NEAR(b.transform().localPosition().x, 0.5, 1e-5);
    EXPECT_EQ(b.parent(), &a);
}

}  // namespace
