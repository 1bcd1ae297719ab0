#include "platform/soldier/SoldierCover.h"

#include "engine/math/Mathf.h"
#include "engine/math/Vectors.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "platform/soldier/SoldierAim.h"
#include "platform/soldier/SoldierBrain.h"
#include "platform/soldier/SoldierCoverPoint.h"
#include "platform/soldier/SoldierSquad.h"

#include <cmath>
#include <limits>
#include <vector>

namespace tf {
namespace {

// Another soldier holds cover this close to a spot.
constexpr float kSpotSpacing = 1.5f;
// Half-sizes beyond this are ground or terrain, not something to hide behind.
constexpr float kLargestObstacle = 12;
// How far behind an obstacle's box a soldier crouches.
constexpr float kBehindObstacle = 0.6f;

float Score(const engine::Vector3& from, const engine::Vector3& spot, const engine::Vector3& threat) {
    return engine::Distance(from, spot) + 0.5f * engine::Distance(spot, threat);
}

bool TakenByOther(const SoldierSquad& squad, const SoldierBrain& seeker, const engine::Vector3& spot) {
    for (const SoldierBrain* other : squad.brains())
        if (other != &seeker && other->coverSpot() &&
            engine::SqrMagnitude(other->coverSpot()->position - spot) < kSpotSpacing * kSpotSpacing)
            return true;
    return false;
}

// The obstacles of a search, kept for their storage: searches run one at a time, on the main thread.
std::vector<engine::Collider*>& ObstacleList() {
    static std::vector<engine::Collider*> list;
    return list;
}

}  // namespace

bool HiddenFrom(engine::World& world, const engine::Vector3& spot, const engine::Vector3& threatEye,
                const CoverSearch& search) {
    const engine::Vector3 eye = spot + engine::kUp * search.crouchEyeHeight;
    return engine::PhysicsWorld::Of(world).Linecast(threatEye, eye, search.blockers).has_value();
}

std::optional<CoverSpot> FindCover(engine::World& world, const SoldierBrain& seeker, const engine::Vector3& from,
                                   const engine::Vector3& threatEye, const CoverSearch& search) {
    const SoldierSquad& squad = SoldierSquad::Of(world);
    const engine::Vector3 threatFeet{threatEye.x, from.y, threatEye.z};
    const auto usable = [&](const engine::Vector3& spot) {
        const float threat = engine::Distance(spot, threatFeet);
        return engine::Distance(from, spot) <= search.radius && threat >= search.minThreatDistance &&
               threat <= search.maxThreatDistance;
    };

    std::optional<CoverSpot> best;
    float bestScore = std::numeric_limits<float>::infinity();
    for (SoldierCoverPoint* point : squad.covers()) {
        if (point->occupant && point->occupant.Get() != &seeker) continue;
        const engine::Vector3 spot = point->transform().position();
        const float score = Score(from, spot, threatFeet);
        // The cheap tests first: a line cast only for a place that would be the best so far.
        if (!usable(spot) || score >= bestScore || !HiddenFrom(world, spot, threatEye, search)) continue;
        best = CoverSpot{spot, point};
        bestScore = score;
    }
    if (best) return best;

    const engine::NavMesh* mesh = engine::NavigationSystem::Of(world).navMesh();
    if (!mesh) return best;
    const auto consider = [&](const engine::Vector3& probe) {
        const auto onMesh = mesh->SamplePosition(probe, 1.5f);
        if (!onMesh) return;
        const engine::Vector3 spot = onMesh->position;
        const float score = Score(from, spot, threatFeet);
        if (!usable(spot) || score >= bestScore || TakenByOther(squad, seeker, spot) ||
            !HiddenFrom(world, spot, threatEye, search))
            return;
        best = CoverSpot{spot, nullptr};
        bestScore = score;
    };
    // Behind the obstacles nearby, seen from the threat.
    std::vector<engine::Collider*>& obstacles = ObstacleList();
    engine::PhysicsWorld::Of(world).OverlapSphere(from, search.radius, obstacles, search.blockers);
    for (engine::Collider* obstacle : obstacles) {
        const engine::Bounds b = obstacle->bounds();
        if (b.extents.x > kLargestObstacle || b.extents.z > kLargestObstacle) continue;  // the ground, a hill
        const engine::Vector3 away = Flat(b.center - threatFeet);
        const float behind = std::abs(b.extents.x * away.x) + std::abs(b.extents.z * away.z) + kBehindObstacle;
        consider(engine::Vector3{b.center.x, from.y, b.center.z} + away * behind);
    }
    // Rings of probes around the soldier, for what the obstacles' boxes do not tell.
    for (int ring = 1; ring <= 2; ++ring) {
        const float reach = search.radius * 0.4f * static_cast<float>(ring);
        for (int i = 0; i < search.directions; ++i) {
            const float angle =
                engine::Deg2Rad * (360.0f * static_cast<float>(i) / static_cast<float>(search.directions));
            consider(from + engine::Vector3{std::sin(angle), 0, std::cos(angle)} * reach);
        }
    }
    return best;
}

}  // namespace tf
