#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/math/Types.h"

#include <vector>

namespace tf {

// Bullet tracers made up front and reused: a tracer glides to the point a shot hit, or flies
// straight on for a while when the shot hit nothing. Full and busy, the pool destroys its
// oldest tracer (in flight or not) for a new one.
class TracerPool : public engine::Component {
public:
    // Units per second of a tracer that hit nothing.
    static constexpr float kStraightSpeed = 200;

    engine::Handle<engine::Object> bullet;
    int maxBulletNum = 1;
    std::vector<engine::Handle<engine::Object>> bulletList;

    // Spawns maxBulletNum tracers, inactive.
    void Awake() override;

    // With targetPos the tracer flies from pos to endPos in t seconds; without, straight
    // along its forward axis for t seconds.
    void GetBullet(engine::Vector3 pos, engine::Quaternion qua, engine::Vector3 endPos, float t, bool targetPos);
    void GetBullet(engine::Vector3 pos, engine::Vector3 forwad, engine::Vector3 endPos, float t, bool targetPos);

    engine::Routine MoveBullet(engine::Handle<engine::Object> go, engine::Vector3 endPos, float t);
    engine::Routine MoveBullet(engine::Handle<engine::Transform> go, float t);

private:
    engine::Object* TakeTracer();
};

}  // namespace tf
