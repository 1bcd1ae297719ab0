/*
 * Fills a list with inactive tracers and lends them out by activity: an inactive one is free, an
 * active one is in flight. GetBullet takes a tracer, places it, activates it and starts one of two
 * flight routines, which deactivates it at the end and so frees it again.
 */
#include "world/TracerPool.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/math/Rotation.h"
#include "engine/math/Vectors.h"

namespace tf {

void TracerPool::Awake() {
    bulletList.clear();
    // The list stays empty then, and GetBullet quietly does nothing.
    if (!bullet) {
        engine::Log::Errorf("the tracer pool on \"{}\" has no tracer template", name());
        return;
    }
    // A negative cap would become a huge size_t, so it is raised to zero.
    bulletList.reserve(static_cast<std::size_t>(std::max(maxBulletNum, 0)));
    for (int i = 0; i < maxBulletNum; ++i) {
        engine::Object& copy = world().Instantiate(*bullet);
        copy.SetActive(false);
        bulletList.emplace_back(&copy);
    }
}

engine::Object* TracerPool::TakeTracer() {
    // Handles whose object is gone or about to go are passed over.
    for (auto& t : bulletList)
        if (t && !t->activeSelf() && !t->pendingDestroy()) return t.Get();
    if (!bullet) return nullptr;
    if (static_cast<int>(bulletList.size()) >= maxBulletNum && !bulletList.empty()) {
        // New tracers join at the back, so the front is the oldest.
        if (bulletList.front()) world().Destroy(*bulletList.front());
        bulletList.erase(bulletList.begin());
    }
    engine::Object& copy = world().Instantiate(*bullet);
    bulletList.emplace_back(&copy);
    return &copy;
}

void TracerPool::GetBullet(engine::Vector3 pos, engine::Quaternion qua, engine::Vector3 endPos, float t,
                           bool targetPos) {
    engine::Object* tracer = TakeTracer();
    if (!tracer) return;
    tracer->transform().SetPositionAndRotation(pos, qua);
    tracer->SetActive(true);
    // The pool runs the flight and holds the tracer by handle, so it can notice when TakeTracer
    // has destroyed it.
    if (targetPos)
        StartCoroutine(MoveBullet(engine::Handle<engine::Object>(tracer), endPos, t));
    else
        StartCoroutine(MoveBullet(engine::Handle<engine::Transform>(&tracer->transform()), t));
}

void TracerPool::GetBullet(engine::Vector3 pos, engine::Vector3 forwad, engine::Vector3 endPos, float t,
                           bool targetPos) {
    GetBullet(pos, engine::LookRotation(forwad), endPos, t, targetPos);
}

engine::Routine TracerPool::MoveBullet(engine::Handle<engine::Object> go, engine::Vector3 endPos, float t) {
    float elapsed = 0;
    const engine::Vector3 start = go->transform().position();
    while (elapsed < t) {
        // The share stays below 1: with t 0.1 and frames of 0.04 it goes 0, 0.4, 0.8, and then the
        // tracer is hidden.
        go->transform().SetPosition(engine::Lerp(start, endPos, elapsed / t));
        elapsed += engine::Time::deltaTime();
        co_await engine::NextFrame{};
        // Recycled by destruction meanwhile: the flight ends with it.
        if (!go) co_return;
    }
    go->SetActive(false);
}

engine::Routine TracerPool::MoveBullet(engine::Handle<engine::Transform> go, float t) {
    float elapsed = 0;
    while (elapsed < t) {
        // Moves along its own axis, which GetBullet has set; half a second covers about 100 units.
        go->Translate(engine::kForward * (kStraightSpeed * engine::Time::deltaTime()), engine::Space::Self);
        elapsed += engine::Time::deltaTime();
        co_await engine::NextFrame{};
        if (!go) co_return;
    }
    go->gameObject().SetActive(false);
}

}  // namespace tf
