/*
 * Records trigger and collision callbacks as lines of text and checks who hears what, in which
 * order, and when nothing is sent. Probe components append to a vector of strings that the test
 * owns: Listen wires them to the fixture's log, while tests that make their own World use a local
 * one. A test then moves bodies through steps and compares the entries, clearing them between
 * phases so that each check sees only its own events. A probe needs its log set before the first
 * step, since its callbacks use the pointer unchecked.
 */
#include "PhysicsTestSupport.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace phystest {
namespace {

// Writes what it hears as "<id>.<event> <other object>".
struct Probe : Component {
    // Not owned. It has to be set before any callback arrives, and the vector has to outlive the
    // component.
    std::vector<std::string>* log = nullptr;
    std::string id;
    // Copies, so a test can look at speeds and contacts long after the callback has returned.
    std::vector<Collision> collisions;
    bool frames = false;  // also log FixedUpdate and Update

    void FixedUpdate() override {
        // Off by default, because an entry for every step would spoil the tests that compare the
        // whole log.
        if (frames) log->push_back(id + ".FixedUpdate");
    }
    void Update() override {
        if (frames) log->push_back(id + ".Update");
    }
    void OnTriggerEnter(Collider& other) override { log->push_back(id + ".enter " + other.gameObject().name()); }
    void OnTriggerExit(Collider& other) override { log->push_back(id + ".exit " + other.gameObject().name()); }
    void OnCollisionEnter(const Collision& c) override {
        log->push_back(id + ".hit " + c.gameObject->name());
        collisions.push_back(c);
    }
};

class EventsTest : public PhysicsTest {
protected:
    // Adds a probe that writes to the fixture's log under the given id. The reference returned
    // lets a test switch on frames or read the stored collisions.
    Probe& Listen(Object& o, std::string id) {
        auto* p = o.AddComponent<Probe>();
        p->log = &log;
        p->id = std::move(id);
        return *p;
    }
    // Centred on the origin with size 2, so it spans -1 to 1 on each axis.
    BoxCollider& Zone() {
        BoxCollider& zone = Box("Zone", {0, 0, 0}, {2, 2, 2});
        zone.SetIsTrigger(true);
        return zone;
    }
    // A body on "Ball" whose sphere sits on the child "Shell".
    Rigidbody& CompoundBall(const Vector3& at) {
        Object& root = Make("Ball", at);
        auto* rb = root.AddComponent<Rigidbody>();
        rb->SetUseGravity(false);
        // With the collider on a child, the object that owns the shape and the object that owns
        // the body differ, so a test can tell which of them is told.
        world.CreateObject("Shell", &root).AddComponent<SphereCollider>();
        return *rb;
    }
    // Counts entries equal to the whole text, not ones that merely contain it.
    int Count(const std::string& entry) const { return static_cast<int>(std::count(log.begin(), log.end(), entry)); }

    std::vector<std::string> log;
};

TEST_F(EventsTest, TriggersReportEnterAndExitToBothSidesAndToTheBodyObject) {
    Listen(Zone().gameObject(), "zone");
    Rigidbody& ball = CompoundBall({-3, 0, 0});
    Listen(ball.gameObject(), "ball");
    Listen(*world.Find("Ball/Shell"), "shell");
    ball.SetVelocity({5, 0, 0});

    Steps(20);  // 2 units: inside
    // The zone is told about Shell, the object with the collider, and not about Ball. On the other
    // side both the collider's object and the body's object hear of the zone, in that order.
    EXPECT_EQ(log, (std::vector<std::string>{"zone.enter Shell", "shell.enter Zone", "ball.enter Zone"}));
    log.clear();
    // 40 steps of 0.1 units take the centre from x = -1 to 3, well clear of the zone's far side at
    // 1.
    Steps(40);  // through and out
    EXPECT_EQ(log, (std::vector<std::string>{"zone.exit Shell", "shell.exit Zone", "ball.exit Zone"}));
    EXPECT_NEAR(ball.velocity().x, 5, 1e-4f);  // a trigger does not push
}

TEST_F(EventsTest, LeavingPhysicsWhileInsideATriggerSendsExit) {
    // Each way ends the overlap without any movement, so the exit cannot come from the shapes
    // parting.
    const std::vector<std::pair<std::string, std::function<void(Object & ball, Object & zone)>>> ways = {
        {"collider disabled", [](Object& b, Object&) { b.GetComponent<SphereCollider>()->SetEnabled(false); }},
        {"object deactivated", [](Object& b, Object&) { b.SetActive(false); }},
        {"object destroyed", [](Object& b, Object&) { b.world().Destroy(b); }},
        {"trigger disabled", [](Object&, Object& z) { z.GetComponent<BoxCollider>()->SetEnabled(false); }},
    };
    for (const auto& [name, leave] : ways) {
        // A new world for each way, so objects disabled or destroyed in one cannot affect the
        // next.
        World w;
        Log::SetConsole(false);
        std::vector<std::string> heard;
        auto listen = [&](Object& o, const char* id) {
            auto* p = o.AddComponent<Probe>();
            p->log = &heard;
            p->id = id;
        };
        Object& zone = w.CreateObject("Zone");
        zone.AddComponent<BoxCollider>()->SetIsTrigger(true);
        Object& ball = w.CreateObject("Ball");
        ball.AddComponent<SphereCollider>()->SetRadius(0.2f);
        ball.AddComponent<Rigidbody>()->SetUseGravity(false);
        listen(zone, "zone");
        listen(ball, "ball");
        w.Step(0.02f);
        // One enter on each side. Here the sphere and the body share an object, so the ball hears
        // once and not twice as the compound ball does.
        ASSERT_EQ(heard.size(), 2u) << name;
        heard.clear();

        leave(ball, zone);
        // Two steps are run, so an exit sent again on the second one would raise the counts below.
        w.Step(0.02f);
        w.Step(0.02f);
        const bool triggerLeft = name == "trigger disabled";
        // Checks the side that was not touched, which has to hear exactly one exit: the ball when
        // the trigger is disabled, the zone otherwise.
        EXPECT_EQ(std::count(heard.begin(), heard.end(), triggerLeft ? "ball.exit Zone" : "zone.exit Ball"), 1) << name;
        // When only a collider is disabled, on either side, both objects are still active and both
        // hear, so the total is 2. A deactivated or destroyed ball hears nothing, which leaves 1.
        EXPECT_EQ(std::count(heard.begin(), heard.end(), "ball.exit Zone") +
                      std::count(heard.begin(), heard.end(), "zone.exit Ball"),
                  triggerLeft || name == "collider disabled" ? 2 : 1)
            << name;
    }
}

TEST_F(EventsTest, DestroyingTheWorldSendsNoExits) {
    // Declared outside the block so that it outlives the world: an exit sent during teardown would
    // be written here and seen afterwards.
    std::vector<std::string> heard;
    {
        World w;
        Object& zone = w.CreateObject("Zone");
        zone.AddComponent<BoxCollider>()->SetIsTrigger(true);
        Object& ball = w.CreateObject("Ball");
        ball.AddComponent<SphereCollider>()->SetRadius(0.2f);
        ball.AddComponent<Rigidbody>()->SetUseGravity(false);
        for (Object* o : {&zone, &ball}) {
            auto* p = o->AddComponent<Probe>();
            p->log = &heard;
            p->id = o->name();
        }
        w.Step(0.02f);
        ASSERT_EQ(heard.size(), 2u);
        // Drops the two enters, so whatever is in the vector after the block came from destroying
        // the world.
        heard.clear();
    }
    EXPECT_TRUE(heard.empty());
}

TEST_F(EventsTest, CollisionEnterCarriesTheImpactSpeedAndContacts) {
    Listen(Floor().gameObject(), "floor");
    Rigidbody& ball = Ball("Ball", {0, 5.5f, 0});  // falls 5 units
    Probe& probe = Listen(ball.gameObject(), "ball");
    probe.frames = true;

    // 2 s of simulation. The ball lands after about 1 s, so the counts of exactly one below also
    // show that resting on the floor sends no further enters.
    Steps(100);
    ASSERT_EQ(Count("ball.hit Floor"), 1);
    ASSERT_EQ(Count("floor.hit Ball"), 1);
    ASSERT_EQ(probe.collisions.size(), 1u);
    const Collision& c = probe.collisions.front();
    // The speed after falling 5 units: sqrt(98.1), about 9.9. The tolerance covers the fall being
    // cut into steps.
    const float impact = std::sqrt(2 * 9.81f * 5);
    EXPECT_NEAR(c.relativeVelocity.y, impact, 0.3f);  // the floor seen from the falling ball comes up
    EXPECT_NEAR(c.relativeVelocity.x, 0, 1e-3f);
    // The floor has a collider but no body, so the collision names no rigidbody.
    EXPECT_EQ(c.rigidbody, nullptr);
    ASSERT_FALSE(c.contacts.empty());
    // Seen from the ball, the normal points up, from the floor towards the listener, and
    // thisCollider is the listener's own.
    EXPECT_NEAR(c.contacts.front().normal.y, 1, 1e-3f);
    EXPECT_NEAR(c.contacts.front().point.y, 0, 0.1f);
    EXPECT_EQ(c.contacts.front().thisCollider, ball.GetComponent<Collider>());

    // Reported after the step that follows the FixedUpdates, before the frame's updates; the
    // collider made first hears first.
    const auto at = std::find(log.begin(), log.end(), "floor.hit Ball");
    ASSERT_NE(at, log.end());
    // Only the ball's probe logs frames, so the neighbours of the two hits show exactly where in
    // the frame they are delivered.
    EXPECT_EQ(*std::prev(at), "ball.FixedUpdate");
    EXPECT_EQ(*std::next(at), "ball.hit Floor");
    EXPECT_EQ(*std::next(at, 2), "ball.Update");
}

TEST_F(EventsTest, IgnoredLayersAndPairsNeitherCollideNorReport) {
    Listen(Floor(1).gameObject(), "floor");
    Rigidbody& byLayer = Ball("ByLayer", {-3, 1, 0});
    byLayer.gameObject().SetLayer(5);
    Rigidbody& byPair = Ball("ByPair", {0, 1, 0});
    // The control: neither its layer nor its pair is ignored, so it has to land while the other
    // two fall through.
    Rigidbody& lands = Ball("Lands", {3, 1, 0});
    Physics::IgnoreLayerCollision(5, 1);
    Physics::IgnoreCollision(*byPair.GetComponent<Collider>(), *world.Find("Floor")->GetComponent<Collider>());
    // Asked with the layers in the other order, since the rule has no direction.
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(1, 5));
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(1, 4));

    Steps(50);
    // One second of free fall is about 5 units, so from y = 1 both end near -4, far below the
    // floor.
    EXPECT_LT(byLayer.transform().position().y, -2);
    EXPECT_LT(byPair.transform().position().y, -2);
    EXPECT_NEAR(lands.transform().position().y, 0.5f, 0.02f);
    EXPECT_EQ(log, (std::vector<std::string>{"floor.hit Lands"}));

    // Queries still see ignored layers.
    EXPECT_TRUE(physics.Raycast({-3, 5, 0}, {0, -1, 0}, 100, LayerBit(1)));

    // An ignored pair outlives deactivation: pooled objects set it up once.
    byPair.gameObject().SetActive(false);
    // Moved back above the floor while inactive, so it falls onto the same collider again and the
    // remembered pair is put to the test.
    byPair.transform().SetPosition({0, 1, 0});
    byPair.gameObject().SetActive(true);
    EXPECT_TRUE(
        Physics::GetIgnoreCollision(*byPair.GetComponent<Collider>(), *world.Find("Floor")->GetComponent<Collider>()));
    Steps(50);
    EXPECT_LT(byPair.transform().position().y, -2);
}

TEST_F(EventsTest, TriggersNeedABodyOnOneSide) {
    Listen(Zone().gameObject(), "zone");
    // Overlaps the zone but has no body, and neither has the zone, so no enter is sent.
    Box("Crate", {0.5f, 0, 0});
    Steps(3);
    EXPECT_TRUE(log.empty());

    // A body carrying a trigger does not enter it itself.
    Rigidbody& carrier = CompoundBall({0, 5, 0});
    auto* reach = world.CreateObject("Reach", &carrier.gameObject()).AddComponent<SphereCollider>();
    // Radius 2 encloses the carrier's own Shell, yet at y = 5 it reaches down only to 3, clear of
    // the zone's top at 1. Any entry would come from the body meeting its own trigger.
    reach->SetRadius(2);
    reach->SetIsTrigger(true);
    Listen(carrier.gameObject(), "carrier");
    Steps(3);
    EXPECT_TRUE(log.empty());

    BoxCollider& cart = Box("Cart", {5, 0, 0});
    auto* rb = cart.gameObject().AddComponent<Rigidbody>();
    rb->SetIsKinematic(true);
    Steps(1);
    // At x = 5 the cart was outside. Centred on x = 1 it overlaps the zone, and a kinematic body
    // is enough for the enter to be sent.
    rb->MovePosition({1, 0, 0});
    Steps(1);
    EXPECT_EQ(log, (std::vector<std::string>{"zone.enter Cart"}));
}

}  // namespace
}  // namespace phystest
