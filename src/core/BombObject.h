#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Notification.h"
#include "engine/math/Types.h"
#include "engine/render/MeshRenderer.h"

namespace engine {
class Collider;
}

namespace tf {

// The bomb of Bomb mode: the player defuses it by standing in its trigger volume for time
// seconds in all (the presence is kept when the player steps off). Its lamp blinks, faster as
// the defusing goes on; once defused it leaves the minimap and the scene.
class BombObject final : public engine::Component {
public:
    engine::Notification<> OnBombClear, BombClearExit, BombClearOver;
    float time = 3;   // seconds of presence needed to defuse
    float timer = 0;  // kept when the player steps off
    bool clear = false;

    engine::Handle<engine::MeshRenderer> lamp;
    float blinkSlow = 1.0f;   // seconds per flash, armed
    float blinkFast = 0.12f;  // and nearly defused
    engine::Color lampOn{1, 0.15f, 0.1f, 1};
    engine::Color lampOff{0.35f, 0.04f, 0.03f, 1};

    static constexpr auto fields = engine::authored(
        engine::field("time", &BombObject::time), engine::field("lamp", &BombObject::lamp),
        engine::field("blinkSlow", &BombObject::blinkSlow), engine::field("blinkFast", &BombObject::blinkFast),
        engine::field("lampOn", &BombObject::lampOn), engine::field("lampOff", &BombObject::lampOff));

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    void Update() override;

    // Seconds per flash of the lamp now.
    float BlinkPeriod() const;

private:
    void Blink();

    float blinkClock_ = 0;
};

}  // namespace tf
