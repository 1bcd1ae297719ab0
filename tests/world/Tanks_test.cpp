/*
 * These tests drive real tanks through simulated frames and check aiming, target choice, firing,
 * reloading, damage, death, patrol and hull collisions. The fixture builds the arena, its
 * navigation meshes, the tracer pool and two way points before a test spawns anything. Some tests
 * leave the tank's brain running and watch what it does; others switch it off and call the aiming,
 * moving and shooting methods themselves. Results are read from public state after stepping
 * frames, so the number of frames between an action and its check matters.
 */
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/math/Rotation.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "platform/minimap/MinimapMarker.h"
#include "support/GameFixture.h"
#include "world/NavigatorInstance.h"
#include "world/PoolManager.h"
#include "world/TankAI.h"
#include "world/TankBulletPool.h"
#include "world/TankComponent.h"
#include "world/TankWays.h"
#include "world/TankWeaponController.h"
#include "world/WeaponLauncher.h"

#include <glm/glm.hpp>

namespace tf::testing {
namespace {

// Distance over the ground: y is dropped, so a difference in height between hull and goal does not
// count.
float Flat(const engine::Vector3& a, const engine::Vector3& b) {
    return glm::distance(glm::vec2(a.x, a.z), glm::vec2(b.x, b.z));
}

// The tank template from content on a 60 x 60 walled field with a navigation mesh and real
// physics, at 60 frames a second. Its way points lie at the far north and south.
class TankTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // A fixed seed makes the random choices repeat from run to run.
        engine::Random::InitState(1234);
        engine::PhysicsWorld::Of(*world);
        arena = &world->CreateObject("Arena");
        // Surfaces take their agent type when enabled: the soldiers' mesh and the tank guide's.
        arena->SetActive(false);
        // If the guide's type could not be read it comes back as 0, and both surfaces are then
        // built for type 0 with the 0.5 radius.
        for (int type : {0, GuideAgentType()}) {
            auto* surface = arena->AddComponent<engine::NavMeshSurface>();
            surface->agentTypeID = type;
            surface->settings.cellSize = 0.3f;
            surface->settings.tileSize = 64;
            surface->settings.agentRadius = type == 0 ? 0.5f : 2.0f;
        }
        // Positions are box centres: a slab 1 thick at y = -0.5 has its top at y = 0, the ground
        // height the tests assume.
        Box("Floor", {0, -0.5f, 0}, {60, 1, 60});
        // Walls 1 thick centred at 30.5 have their inner faces at 30, flush with the floor's edge;
        // the length of 62 closes the corners.
        for (int side = -1; side <= 1; side += 2) {
            Box("WallX", {side * 30.5f, 2, 0}, {1, 4, 62});
            Box("WallZ", {0, 2, side * 30.5f}, {62, 4, 1});
        }
        // By now the floor and walls are children of the arena, so the surfaces come alive with
        // their geometry in place.
        arena->SetActive(true);
        engine::Object& tracers = world->CreateObject("Tracers");
        // Kept inactive until the template and the count are set, so the pool is enabled with both
        // already there.
        tracers.SetActive(false);
        auto* pool = tracers.AddComponent<TankBulletPool>();
        pool->bullet = content->LoadTemplate("Tracer");
        pool->maxBulletNum = 8;
        tracers.SetActive(true);
        engine::Object& ways = world->CreateObject("TankWays");
        auto* list = ways.AddComponent<TankWays>();
        for (const engine::Vector3& p : {engine::Vector3(0, 0, 22), engine::Vector3(0, 0, -22)}) {
            engine::Object& point = world->CreateObject("Way", &ways);
            point.transform().SetPosition(p);
            list->ways.emplace_back(&point.transform());
        }
        Frames(1);
        // A fatal failure here makes the test framework skip the test body, so no test runs
        // without the guide's mesh.
        ASSERT_NE(engine::NavigationSystem::Of(*world).navMesh(GuideAgentType()), nullptr);
    }

    // The navigation mesh the tank template's guide walks.
    int GuideAgentType() {
        // Follows template, brain, guide and agent in turn; a missing link leaves null, which
        // fails the expectation below but still returns 0 so the caller can carry on.
        engine::Object* proto = content->LoadTemplate("Tank");
        const TankAI* brain = proto ? proto->GetComponent<TankAI>() : nullptr;
        const NavigatorInstance* guide = brain ? brain->Navigator.Get() : nullptr;
        const engine::NavMeshAgent* agent = guide ? guide->Navigator.Get() : nullptr;
        EXPECT_NE(agent, nullptr);
        return agent ? agent->agentTypeID : 0;
    }

    // Boxes hang under the arena, and the size goes to the collider rather than to the transform's
    // scale.
    engine::Object& Box(const char* name, const engine::Vector3& at, const engine::Vector3& size) {
        engine::Object& o = world->CreateObject(name, arena);
        o.transform().SetPosition(at);
        o.AddComponent<engine::BoxCollider>()->SetSize(size);
        return o;
    }
    // Something the tank attacks: a standing box with the player's tag.
    engine::Object& Target(const engine::Vector3& at) {
        // The box is 2 high and its centre is raised by 1, so the given point is where it stands
        // on the ground.
        engine::Object& o = world->CreateObject("Target");
        o.SetTag("Player");
        o.transform().SetPosition(at + engine::Vector3(0, 1, 0));
        o.AddComponent<engine::BoxCollider>()->SetSize({1, 2, 1});
        return o;
    }
    TankComponent& Spawn(const engine::Vector3& at, float yaw = 0) {
        engine::Object* proto = content->LoadTemplate("Tank");
        EXPECT_NE(proto, nullptr);
        engine::Object& copy = world->Instantiate(*proto, at, engine::Euler(0, yaw, 0));
        return *copy.GetComponent<TankComponent>();
    }
    static TankAI& Brain(TankComponent& tank) { return *tank.GetComponent<TankAI>(); }
    // Keeps the order of WeaponLists, which the tests rely on: index 0 is checked to be the shell
    // cannon and index 1 the bullet gun.
    static std::vector<WeaponLauncher*> Launchers(TankComponent& tank) {
        std::vector<WeaponLauncher*> out;
        for (const auto& l : tank.weapon->WeaponLists) out.push_back(l.Get());
        return out;
    }
    // Rounds fired so far by all of the tank's launchers (none reload in these tests).
    static int Fired(TankComponent& tank) {
        int n = 0;
        for (WeaponLauncher* l : Launchers(tank)) n += l->AmmoMax - l->Ammo;
        return n;
    }
    // With the brain disabled, nothing but the test gives orders to this tank. Infinite ammunition
    // is turned off so that rounds fired can be read from Ammo.
    static void HoldStill(TankComponent& tank) {
        tank.GetComponent<TankAI>()->SetEnabled(false);
        for (WeaponLauncher* l : Launchers(tank)) l->InfinityAmmo = false;
    }
    // Counts the copies now in use and skips empty entries. A pool name that is not in the
    // dictionary throws from at().
    int Active(std::string_view pool) {
        int n = 0;
        for (const auto& copy : PoolManager::Instance().poolDict.at(std::string(pool)).TemplateList)
            n += copy && copy->activeSelf();
        return n;
    }
    engine::Vector3 GunForward(TankComponent& tank) { return tank.MainGun->transform().forward(); }

    engine::Object* arena = nullptr;
};

TEST_F(TankTest, TheGunElevatesOnlyOnceTheTurretIsWithinThreeDegreesAndThenPointsAtTheTarget) {
    TankComponent& tank = Spawn({0, 0, 0});
    HoldStill(tank);
    Frames(2);
    const engine::Quaternion gunRest = tank.MainGun->transform().localRotation();
    // From a tank at the origin facing +z this is a quarter turn to the side, far outside the
    // gate, so the waiting phase is sure to be seen.
    const engine::Vector3 target{12, 6, 0};  // to the right and above
    bool gated = false;
    for (int frame = 0; frame < 600; ++frame) {
        // Taken before Aim, so that the comparison after the frame shows movement made in this
        // frame alone.
        const engine::Quaternion before = tank.MainGun->transform().localRotation();
        tank.Aim(target);
        Frames(1);
        const float turretError = tank.AimingAngle;
        const bool gunMoved = engine::Angle(before, tank.MainGun->transform().localRotation()) > 1e-3f;
        // The turret's error alone is the aiming angle while the gun waits.
        if (!gunMoved && engine::Angle(gunRest, tank.MainGun->transform().localRotation()) < 1e-3f) {
            // Latches once the gun has been seen at rest with the turret still outside the gate.
            // In any later frame where the gun moves or has left its rest pose, the other branch
            // demands that this was seen first.
            gated = gated || turretError > TankComponent::kGunGate;
        } else {
            EXPECT_TRUE(gated) << "the gun moved before the turret came round";
        }
    }
    EXPECT_TRUE(gated);
    EXPECT_LT(tank.AimingAngle, 0.5f);
    // The turret turned in yaw only; the gun raised the muzzle onto the target.
    EXPECT_NEAR(tank.Turret->transform().localEulerAngles().x, tank.turrentEulerAngle.x, 0.01f);
    const engine::Vector3 muzzle = tank.MainGun->transform().position();
    // A cosine of 0.995 allows about 5.7 degrees between the barrel and the line from the gun to
    // the target.
    EXPECT_GT(glm::dot(GunForward(tank), glm::normalize(target - muzzle)), 0.995f);
}

TEST_F(TankTest, ItTakesTheNearestTargetAndFiresOnlyWithALineOfSightWithinRange) {
    TankComponent& tank = Spawn({0, 0, -10});
    tank.TankSpeed = 0;                        // it holds its ground, so the distances stay as set
    engine::Object& far = Target({0, 0, 15});  // 25 units: aimed at, never fired at
    Target({-29, 0, -10});                     // 29 units, to the west
    Frames(2);
    EXPECT_EQ(Brain(tank).currentTarget.Get(), &far);
    // Four seconds to bring the turret round. The angle check that follows shows that aim is not
    // what holds the fire back; the distance is.
    Frames(240);
    EXPECT_LT(tank.AimingAngle, TankAI::kFireAngle);
    EXPECT_FALSE(Brain(tank).CanSee(far));
    EXPECT_EQ(Fired(tank), 0);

    // Within range but behind a wall: still no shot.
    Brain(tank).FireDistance = 100;
    // Stands at z = 8, between the tank at -10 and the target at 15. With the range raised to 100,
    // the cover is what blocks the view.
    engine::Object& wall = Box("Cover", {0, 2, 8}, {12, 4, 1});
    Frames(2);
    EXPECT_FALSE(Brain(tank).CanSee(far));
    Frames(60 * 12);
    EXPECT_EQ(Fired(tank), 0);

    // A clear line within range: bursts begin.
    world->Destroy(wall);
    Frames(2);
    EXPECT_TRUE(Brain(tank).CanSee(far));
    Frames(60 * 25);
    EXPECT_GT(Fired(tank), 0);
}

TEST_F(TankTest, ALauncherKeepsItsRateAndReloadsAnEmptyMagazineAfterReloadTime) {
    TankComponent& tank = Spawn({0, 0, 0});
    HoldStill(tank);
    tank.weapon->SwitchWeapon();
    WeaponLauncher& gun = *Launchers(tank)[1];
    ASSERT_TRUE(gun.enabled());
    ASSERT_EQ(gun.weaponTyep, WeaponType::Bullet);
    gun.FireRate = 0.1f;
    gun.Ammo = gun.AmmoMax = 100;
    Frames(5);
    // Shoot is called 60 times in one second, yet 4 or 5 rounds may leave: the launcher sets the
    // rate, not the caller.
    for (int frame = 0; frame < 60; ++frame) {
        gun.Shoot();
        Frames(1);
    }
    EXPECT_GE(gun.AmmoMax - gun.Ammo, 4);
    EXPECT_LE(gun.AmmoMax - gun.Ammo, 5);

    gun.Ammo = 0;
    gun.AmmoMax = 30;
    gun.ReloadTime = 1;
    Frames(1);  // it notices the empty magazine
    ASSERT_TRUE(gun.Reloading);
    // The moment the reload began, on the same clock as Time::time(); the wait below is measured
    // from it.
    const float noticed = gun.reloadTimeTemp;
    // A shot asked for during the reload must neither fire nor take Ammo below zero.
    gun.Shoot();
    EXPECT_EQ(gun.Ammo, 0);
    while (engine::Time::time() < noticed + gun.ReloadTime - 0.02f) Frames(1);
    // The loop ends at the first frame past 0.98 s. A frame lasts about 0.017 s, so that is still
    // short of the full second and the magazine must be empty; three more frames carry it past.
    EXPECT_EQ(gun.Ammo, 0);
    Frames(3);
    EXPECT_EQ(gun.Ammo, 30);
    EXPECT_FALSE(gun.Reloading);
}

TEST_F(TankTest, MachineGunRoundsHitByRayAndShellsBurstIntoTheTankExplosionThatDamagesOnce) {
    // The shooter faces +z with the victim 20 units ahead, turned side on to present its flank.
    TankComponent& shooter = Spawn({0, 0, -12});
    TankComponent& victim = Spawn({0, 0, 8}, 90);
    HoldStill(shooter);
    HoldStill(victim);
    Frames(5);
    WeaponLauncher& cannon = *Launchers(shooter)[0];
    WeaponLauncher& mg = *Launchers(shooter)[1];
    ASSERT_EQ(cannon.weaponTyep, WeaponType::Shell);

    const float hp = victim.HP;
    // Without spread the ray goes exactly along the barrel, so the hit does not depend on chance.
    mg.Spread = 0;
    mg.ShootBullet(mg.transform().forward());
    // Checked before any frame is stepped: the round does its damage within the call, unlike the
    // shell, which has to fly.
    EXPECT_FLOAT_EQ(victim.HP, hp - mg.Damage);
    ASSERT_TRUE(mg.lastSceneObject);
    EXPECT_TRUE(mg.lastSceneObject->transform().IsChildOf(victim.transform()));
    Frames(1);

    const float beforeShell = victim.HP;
    cannon.ShootShell(cannon.transform().forward(), cannon.transform().rotation());
    EXPECT_EQ(Active("TankShell"), 1);
    int frames = 0;
    while (Active("ExplosionTank") == 0 && frames++ < 120) Frames(1);
    ASSERT_EQ(Active("ExplosionTank"), 1) << "the shell never burst";
    EXPECT_EQ(Active("TankShell"), 0);
    // Extra frames give a blast that damaged more than once the time to show it.
    Frames(3);
    // Hull and turret are both in the blast; the tank pays for it once.
    EXPECT_FLOAT_EQ(victim.HP, beforeShell - 150);
    // Both tanks come from one template, so the victim's starting hit points serve as the
    // shooter's too; it must be out of its own blast.
    EXPECT_FLOAT_EQ(shooter.HP, hp);
}

TEST_F(TankTest, TheHitThatBringsHitPointsToZeroKillsOnceAndLeavesABurningWreck) {
    TankComponent& tank = Spawn({5, 0, 0}, 30);
    Frames(3);
    int deaths = 0;
    tank.AiDeth.Add([&](bool isPlayerKilled, int team) {
        ++deaths;
        EXPECT_TRUE(isPlayerKilled);
        EXPECT_EQ(team, 1);
    });
    MinimapMarker* marker = tank.GetComponent<MinimapMarker>();
    // Handles turn false once their object is destroyed, so they can be tested after the hull has
    // gone, where plain pointers would dangle.
    const engine::Handle<engine::Object> guide = &Brain(tank).navigator->gameObject();
    const engine::Vector3 at = tank.transform().position();
    const engine::Handle<engine::Object> hull = &tank.gameObject();
    // Leaves exactly 10 hit points, so the next hit of 10 lands on zero, and the third strikes a
    // tank already dead and must not report again.
    tank.ApplyDamage(tank.HP - 10, {}, {}, nullptr, true, false);
    EXPECT_EQ(deaths, 0);
    tank.ApplyDamage(10, {}, {}, nullptr, true, false);
    tank.ApplyDamage(10, {}, {}, nullptr, true, true);
    EXPECT_EQ(deaths, 1);
    // The marker sits on the hull, so it has to be read before the next frame removes it.
    EXPECT_TRUE(marker->dead());
    Frames(1);
    EXPECT_FALSE(hull);
    EXPECT_TRUE(guide);
    engine::Object* wreck = world->Find("TankWreck");
    ASSERT_NE(wreck, nullptr);
    EXPECT_LT(glm::distance(wreck->transform().position(), at), 0.01f);
    int burning = 0;
    for (auto* ps : wreck->GetComponentsInChildren<engine::ParticleSystem>()) burning += ps->isPlaying();
    EXPECT_EQ(burning, 2);
    Frames(60 * 20);
    burning = 0;
    for (auto* ps : wreck->GetComponentsInChildren<engine::ParticleSystem>()) burning += ps->isPlaying();
    EXPECT_EQ(burning, 1) << "the fire dies down, the smoke goes on a while";
}

TEST_F(TankTest, WithoutATargetItPatrolsToItsWayPointOnTheMeshAndStopsThere) {
    TankComponent& tank = Spawn({0, 0, 0});
    // Far longer than the test runs, so the patrol does not time out and change its goal on the
    // way.
    Brain(tank).PatrolDurationMax = 1000;
    Frames(2);
    const engine::Vector3 goal = Brain(tank).positionAround;
    ASSERT_GT(Flat(goal, tank.transform().position()), 10);
    int frames = 0;
    while (glm::distance(tank.transform().position(), goal) > Brain(tank).StopDistance && frames++ < 60 * 20) Frames(1);
    // If time runs out, the counter's last increment leaves it at 1201, so this fails; an arrival
    // in time leaves it lower.
    EXPECT_LT(frames, 60 * 20) << "never reached " << goal.z;
    const engine::Vector3 stopped = tank.transform().position();
    Frames(60);
    EXPECT_LT(Flat(tank.transform().position(), stopped), 0.3f);
    EXPECT_NEAR(tank.transform().position().y, 0.1f, 0.15f);
}

TEST_F(TankTest, TheHullStopsAtWallsBacksOffThemAndShovesABodyInItsWayInsteadOfDrivingThroughIt) {
    TankComponent& tank = Spawn({0, 0, 10});
    HoldStill(tank);
    engine::Object& guide = world->CreateObject("Guide");
    auto* heading = guide.AddComponent<NavigatorInstance>();
    // A body like the player's, standing in the tank's way.
    engine::Object& person = world->CreateObject("Person");
    // Six units ahead and slightly off the centre line, well within the hull's width.
    person.transform().SetPosition({0.4f, 1, 16});
    person.AddComponent<engine::CapsuleCollider>();
    auto* body = person.AddComponent<engine::Rigidbody>();
    body->SetMass(5);
    // Keeps the capsule upright, so it is pushed along instead of toppling.
    body->SetConstraints(engine::RigidbodyConstraints::FreezeRotation);
    Frames(2);
    float farthest = 0;
    bool backedOff = false;
    for (int frame = 0; frame < 60 * 8; ++frame) {
        // The guide is never moved, so the tank gets the same order each frame, even when it is up
        // against the wall.
        tank.MoveTo(*heading);
        Frames(1);
        const engine::Vector3 local = tank.transform().InverseTransformPoint(person.transform().position());
        // In the tank's own space the hull is taken as 1.6 to each side and 3 fore and aft. The
        // person starts at about (0.4, 6), outside it; a point within both limits would mean the
        // hull had passed through.
        EXPECT_FALSE(std::abs(local.x) < 1.6f && std::abs(local.z) < 3.0f) << "frame " << frame;
        farthest = std::max(farthest, tank.transform().position().z);
        backedOff = backedOff || tank.reversing();
    }
    // The field's north wall stands at z = 30 and the hull reaches 3 units ahead of its middle.
    EXPECT_LT(farthest, 27.2f);
    // The upper limit is 30 - 3 = 27 plus a small tolerance; this lower one proves that the tank
    // drove up to the wall at all.
    EXPECT_GT(farthest, 24);
    EXPECT_TRUE(backedOff);
    EXPECT_GT(Flat(person.transform().position(), {0.4f, 1, 16}), 2) << "the body was never in the way";
}

}  // namespace
}  // namespace tf::testing
