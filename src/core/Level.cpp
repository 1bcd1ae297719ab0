/*
 * Checks the spawn points of a level layout and picks the layout for a level number. Validate and
 * CheckNavigation share one walk over the player point and the lists named in kNeeds, which keeps
 * the field path in the context pointing at the point under test. A list missing from kNeeds would
 * be neither checked nor returned by PointPositions.
 */
#include "core/Level.h"

#include "engine/core/Object.h"
#include "engine/nav/NavMesh.h"

#include <glm/glm.hpp>

#include <cmath>
#include <cstdint>
#include <string>

namespace tf {
namespace {

// Runs check on each point with ctx naming it ("spawnEnemyPoint[3]"); false when one failed.
template <typename Check>
bool EachPoint(const Level& level, engine::LoadContext& ctx, Check check) {
    bool ok = true;
    ctx.fieldPath.emplace_back("playerPoint");
    // The check stands left of && so that it runs even after an earlier failure, and one pass
    // reports every bad point.
    ok = check(level.playerPoint) && ok;
    ctx.fieldPath.pop_back();
    for (const Level::Need& need : Level::kNeeds) {
        const auto& points = level.*need.points;
        ctx.fieldPath.emplace_back(need.list);
        for (std::size_t i = 0; i < points.size(); ++i) {
            ctx.fieldPath.push_back("[" + std::to_string(i) + "]");
            ok = check(points[i]) && ok;
            ctx.fieldPath.pop_back();
        }
        ctx.fieldPath.pop_back();
    }
    return ok;
}

}  // namespace

bool Level::Validate(engine::LoadContext& ctx) const {
    bool ok = EachPoint(*this, ctx, [&](const Point& p) {
        if (p) return true;
        ctx.Fail("no point");
        return false;
    });
    for (const Need& need : kNeeds) {
        // Empty handles count towards the size, as the pass above has already reported them. Seven
        // enemy points fail here against the nine needed.
        const std::size_t count = (this->*need.points).size();
        if (count >= need.atLeast) continue;
        ctx.fieldPath.emplace_back(need.list);
        ctx.Fail(std::to_string(count) + " points; a layout needs at least " + std::to_string(need.atLeast));
        ctx.fieldPath.pop_back();
        ok = false;
    }
    if (dayHour >= 24) {
        ctx.fieldPath.emplace_back("dayHour");
        ctx.Fail("an hour of the day is below 24");
        ctx.fieldPath.pop_back();
        ok = false;
    }
    return ok;
}

bool Level::CheckNavigation(const engine::NavMesh& mesh, engine::LoadContext& ctx) const {
    return EachPoint(*this, ctx, [&](const Point& p) {
        if (!p) return true;  // Validate's to report
        const engine::Vector3 at = p->position();
        // The search reaches farther than the tolerance, and the offset is then judged separately
        // across and in height: 0.2 across and 0.4 down passes, 0.3 across fails.
        const auto hit = mesh.SamplePosition(at, 1.0f);
        const engine::Vector3 d = hit ? hit->position - at : engine::Vector3(0, 0, 0);
        if (hit && glm::length(glm::vec2(d.x, d.z)) < 0.25f && std::abs(d.y) < 0.5f) return true;
        ctx.Fail("\"" + p->gameObject().name() + "\" is not on the navigation mesh");
        return false;
    });
}

std::vector<engine::Vector3> Level::PointPositions() const {
    std::vector<engine::Vector3> at;
    // Empty handles are skipped, so the result can be shorter than the lists together.
    if (playerPoint) at.push_back(playerPoint->position());
    for (const Need& need : kNeeds)
        for (const Point& p : this->*need.points)
            if (p) at.push_back(p->position());
    return at;
}

Level* Level::Choose(engine::Object& root, int currentLevel) {
    auto levels = root.GetComponentsInChildren<Level>(true);
    if (levels.empty()) return nullptr;
    // In 64 bits: the level below the lowest 32-bit level must not wrap round.
    const auto count = static_cast<std::int64_t>(levels.size());
    // With three layouts, levels 1 and 4 both give index 0. Level 0 gives -1, because the
    // remainder keeps the sign, and the next line turns it into 2, the last layout.
    std::int64_t index = (static_cast<std::int64_t>(currentLevel) - 1) % count;
    if (index < 0) index += count;
    Level* chosen = levels[static_cast<std::size_t>(index)];
    chosen->gameObject().SetActive(true);
    return chosen;
}

}  // namespace tf
