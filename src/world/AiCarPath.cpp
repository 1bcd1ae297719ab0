/*
 * Fails a road with fewer than two way points, naming the waypoints field in the error.
 */
#include "world/AiCarPath.h"

namespace tf {

bool AiCarPath::Validate(engine::LoadContext& ctx) const {
    if (waypoints.size() >= 2) return true;
    ctx.fieldPath.emplace_back("waypoints");
    ctx.Fail("a road needs at least two way points");
    ctx.fieldPath.pop_back();
    return false;
}

}  // namespace tf
