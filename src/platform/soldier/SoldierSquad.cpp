/*
 * Keeps one world's lists of targets, brains and cover points as plain pointers, and keeps the
 * targets' knownEnemies in step with them. A target comes in through Track and then Registered,
 * and goes out through Unregistered and then Untrack; SoldierTarget makes the calls in that order.
 * Track fills the newcomer's own list, while Registered and Unregistered change the lists of the
 * others. ReportShot passes a shot to each listed brain without looking at team or distance here.
 */
#include "platform/soldier/SoldierSquad.h"

#include "platform/soldier/SoldierBrain.h"
#include "platform/soldier/SoldierTarget.h"

#include <algorithm>

namespace tf {
namespace {

template <typename T>
void Erase(std::vector<T*>& list, const T& item) {
    list.erase(std::remove(list.begin(), list.end(), &item), list.end());
}

}  // namespace

SoldierSquad& SoldierSquad::Of(engine::World& world) {
    if (auto* squad = world.GetSystem<SoldierSquad>()) return *squad;
    return world.AddSystem(std::make_unique<SoldierSquad>());
}

void SoldierSquad::Track(SoldierTarget& target) {
    // A second Track of the same target must neither list it twice nor rebuild its enemies.
    if (std::find(targets_.begin(), targets_.end(), &target) != targets_.end()) return;
    targets_.push_back(&target);
    target.knownEnemies.clear();
    // Sized once: no more enemies than targets.
    target.knownEnemies.reserve(targets_.size());
    for (SoldierTarget* other : targets_)
        if (other != &target && other->registered_ && other->IsEnemyOf(target)) target.knownEnemies.emplace_back(other);
    // Registration order first: the lists of the others grow as targets register. Each
    // registration has its own number, so a plain sort keeps the order and needs no buffer.
    std::sort(target.knownEnemies.begin(), target.knownEnemies.end(),
              [](const auto& a, const auto& b) { return a->registerOrder_ < b->registerOrder_; });
}

void SoldierSquad::Untrack(SoldierTarget& target) { Erase(targets_, target); }

void SoldierSquad::Registered(SoldierTarget& target) {
    // Each registration takes a fresh number, so a target that leaves and returns goes to the
    // back: of 1, 2, 3 the first comes back as 4. Appending below therefore keeps the lists
    // sorted.
    target.registerOrder_ = ++registrations_;
    for (SoldierTarget* other : targets_)
        if (other != &target && other->IsEnemyOf(target)) other->knownEnemies.emplace_back(&target);
}

void SoldierSquad::Unregistered(SoldierTarget& target) {
    for (SoldierTarget* other : targets_) {
        auto& known = other->knownEnemies;
        // The leaving target's own list stays as it is; Track clears it on return.
        known.erase(std::remove_if(known.begin(), known.end(), [&](const auto& h) { return h.Raw() == &target; }),
                    known.end());
    }
}

void SoldierSquad::AddBrain(SoldierBrain& brain) {
    if (std::find(brains_.begin(), brains_.end(), &brain) == brains_.end()) brains_.push_back(&brain);
}

void SoldierSquad::RemoveBrain(SoldierBrain& brain) { Erase(brains_, brain); }

void SoldierSquad::AddCover(SoldierCoverPoint& cover) {
    if (std::find(covers_.begin(), covers_.end(), &cover) == covers_.end()) covers_.push_back(&cover);
}

void SoldierSquad::RemoveCover(SoldierCoverPoint& cover) { Erase(covers_, cover); }

void SoldierSquad::ReportShot(SoldierTarget& shooter, const engine::Vector3& position) {
    if (!shooter.registered_) return;
    for (SoldierBrain* brain : brains_) brain->Hear(shooter, position);
}

}  // namespace tf
