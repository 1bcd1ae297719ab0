#pragma once

#include "engine/math/Types.h"
#include "engine/nav/NavMesh.h"

#include <optional>
#include <vector>

namespace engine {
class Transform;
class World;
}  // namespace engine

namespace tf {
class SoldierBrain;
class TankComponent;
class WeaponBehaviour;
}  // namespace tf

namespace tf::app {

// Plays the player of a battle through the touch screen only: the joystick, look drags, the
// fire button and the action buttons. It turns on soldiers it can see, fires when its aim is
// close, reloads, throws a grenade now and then, uses a medical kit when hurt, and declines the
// revive after a loss. Between fights it plays the mode's goal: in Kill and Team it walks over
// the navigation mesh to the nearest enemy (in Team beside its squad), in Bomb it goes to the
// bomb and stays on it, fighting from there, in Rescue it goes to the hostage first and never
// fires with the hostage in its line of fire, and in Survival it holds its ground. Tanks it
// fights from beyond the reach of their guns; its grenades, which do not hurt tanks, it lobs at
// soldiers. The body turns only within its yaw limits: a foe it cannot face it does not fight
// from where it stands, it walks round until the foe lies within them. Its aim wavers a little,
// so it does not win every battle. Call Update once before each frame.
class BattleBot {
public:
    static constexpr int kMoveFinger = 0;
    static constexpr int kLookFinger = 1;
    static constexpr int kFireFinger = 2;
    static constexpr int kTapFinger = 3;

    explicit BattleBot(engine::World& world) : world_(world) {}
    ~BattleBot();
    BattleBot(const BattleBot&) = delete;
    BattleBot& operator=(const BattleBot&) = delete;

    void Update();

private:
    // The soldiers and tanks of the scene, searched every frame into these kept lists.
    mutable std::vector<SoldierBrain*> brains_;
    mutable std::vector<TankComponent*> tanks_;

    // An enemy to fight: a soldier, or a tank when tank is set.
    struct Foe {
        const engine::Transform* transform = nullptr;
        const TankComponent* tank = nullptr;
    };

    struct Finger {
        bool down = false;
        engine::Vector2 position{0, 0};
    };

    void Play(const engine::Transform& body, const engine::Transform& eye);
    // After a throw: whether the grenade has left the hand and the next has come up to it.
    static bool ThrowOver(const WeaponBehaviour& grenade);
    // Before a throw: whether the grenade should go back for the gun instead.
    bool PutGrenadeAway(const WeaponBehaviour& grenade, const engine::Transform& eye, const engine::Transform& body,
                        const Foe& target, bool visible) const;
    // Where the mode wants the bot when no enemy is in reach: none to go after the nearest one.
    std::optional<engine::Vector3> Goal(const engine::Vector3& at) const;
    // Whether the bot should keep still where it stands (on the bomb, at its post).
    bool Holding(const engine::Vector3& at) const;
    void AfterTheEnd();
    // The nearest foe in view that the view can turn to, or (visible false) the nearest one.
    Foe ChooseTarget(const engine::Transform& eye, bool& visible) const;
    // Whether the point is in clear view; a hit on body (the foe itself) does not block it.
    bool Visible(const engine::Vector3& eye, const engine::Vector3& point,
                 const engine::Transform* body = nullptr) const;
    // Look drag toward a point; the remaining aim error in degrees.
    float LookAt(const engine::Transform& eye, const engine::Vector3& point, bool levelOnly);
    // The turn about the vertical, in degrees, that faces a bearing yaw degrees away within the
    // body's yaw limits (the long way round when the short one passes a limit); none when no
    // turn within them reaches it.
    std::optional<float> TurnFor(float yaw) const;
    // Whether the body's yaw limits let the view turn to face the point.
    bool Facing(const engine::Transform& eye, const engine::Vector3& point) const;
    // Where to walk to fight a foe: the foe itself, or a point beyond it from which the yaw
    // limits let the view face it.
    engine::Vector3 Approach(const engine::Transform& eye, const Foe& foe) const;
    // The point to look at so that a grenade thrown now lands at mark; none for a mark out of
    // a grenade's range.
    std::optional<engine::Vector3> LobAt(const engine::Transform& eye, const engine::Vector3& mark) const;
    void Walk(const engine::Transform& eye, const engine::Vector3& worldDirection, float amount);
    void WalkToward(const engine::Transform& body, const engine::Transform& eye, const engine::Vector3& goal);
    void HoldFire(bool fire);
    void Tap(engine::Vector2 position);
    void Press(int id, Finger& finger, engine::Vector2 position);
    void MoveTo(int id, Finger& finger, engine::Vector2 position);
    void Lift(int id, Finger& finger);
    void LiftAll();

    engine::World& world_;
    Finger move_, look_, fire_, tap_;
    std::optional<engine::Vector2> pendingTap_;
    engine::Vector3 aimOffset_{0, 0, 0};
    double nextAimDraw_ = 0;
    double nextTap_ = 0;
    double nextGrenade_ = 12;
    // Grenades in hand and in reserve when the bot last drew one: fewer now means it has thrown.
    int grenadesAtDraw_ = 0;
    double nextPath_ = 0;
    engine::NavMeshPath route_;  // the path being walked, kept for its storage
    engine::Vector3 lastPosition_{0, 0, 0};
    double stuckCheck_ = 0;
    double unstickUntil_ = 0;
    float strafeSide_ = 1;
    double nextStrafeFlip_ = 0;
    bool declined_ = false;
    // Where the player of the current match started.
    const void* match_ = nullptr;
    engine::Vector3 home_{0, 0, 0};
};

}  // namespace tf::app
