/*
 * Keeps the one link through which soldier code reaches the game, and falls back to an object with
 * empty methods, so callers of Current() need no null check.
 */
#include "platform/soldier/SoldierGameLink.h"

namespace tf {
namespace {

class NoGameLink final : public SoldierGameLink {
public:
    void DamageByShot(const engine::RaycastHit&, float, const engine::Vector3&, engine::Transform&) override {}
    void BulletMark(const engine::RaycastHit&) override {}
    void Tracer(const engine::Vector3&, const engine::Vector3&, const engine::Vector3&, float, bool) override {}
    void MuzzleFlash(const engine::Vector3&, const engine::Vector3&) override {}
    // Null means no object, an answer callers have to handle with a real link too.
    engine::Object* TakeFromPool(std::string_view) override { return nullptr; }
    void ReturnToPool(engine::Object&) override {}
    void PlayAudio(engine::AudioSource&, std::string_view) override {}
    void PlayGameSound(std::string_view) override {}
    void ShowDamage(float) override {}
    void CountHeadShot() override {}
    void ShowHeadShot() override {}
};

NoGameLink noGame;
// Not owned: a link must be replaced, or cleared with Install(nullptr), before it is destroyed, or
// Current() would return a dangling reference.
SoldierGameLink* installed = nullptr;

}  // namespace

SoldierGameLink& SoldierGameLink::Current() { return installed ? *installed : noGame; }

void SoldierGameLink::Install(SoldierGameLink* link) { installed = link; }

}  // namespace tf
