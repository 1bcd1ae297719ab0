/*
 * Decides which colliders may touch, by layer and by individual pair. Layer rules are bit masks
 * kept symmetric, so one lookup answers for either order; pair rules are a sorted vector of serial
 * pairs searched by bisection.
 */
#include "engine/physics/CollisionFilter.h"

#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"

#include <algorithm>

namespace engine {

void CollisionFilter::SetLayersIgnored(int a, int b, bool ignore) {
    if (a < 0 || a > 31 || b < 0 || b > 31) {
        Log::Errorf("IgnoreLayerCollision: layers must be 0..31 (got {} and {})", a, b);
        return;
    }
    const auto ia = Index(a), ib = Index(b);
    if (ignore) {
        // Both rows are written: ignoring layers 3 and 8 sets bit 8 in row 3 and bit 3 in row 8.
        ignoredLayers_[ia] |= 1u << ib;
        ignoredLayers_[ib] |= 1u << ia;
    } else {
        ignoredLayers_[ia] &= ~(1u << ib);
        ignoredLayers_[ib] &= ~(1u << ia);
    }
}

CollisionFilter::Pair CollisionFilter::Key(const Collider& a, const Collider& b) {
    // minmax returns references to the two temporaries; the conversion to Pair copies the values
    // before they die, so the return type must stay a value type.
    return std::minmax(a.serial(), b.serial());
}

void CollisionFilter::SetPairIgnored(const Collider& a, const Collider& b, bool ignore) {
    const Pair key = Key(a, b);
    // The lower bound is also the insertion point that keeps the vector sorted.
    const auto at = std::lower_bound(ignoredPairs_.begin(), ignoredPairs_.end(), key);
    const bool present = at != ignoredPairs_.end() && *at == key;
    if (ignore && !present)
        ignoredPairs_.insert(at, key);
    else if (!ignore && present)
        ignoredPairs_.erase(at);
}

bool CollisionFilter::PairIgnored(const Collider& a, const Collider& b) const {
    return std::binary_search(ignoredPairs_.begin(), ignoredPairs_.end(), Key(a, b));
}

bool CollisionFilter::SameBody(const Collider& a, const Collider& b) {
    const Rigidbody* body = a.attachedRigidbody();
    // Without the null test, two colliders with no body would count as sharing one.
    return body && body == b.attachedRigidbody();
}

void CollisionFilter::Forget(const Collider& c) {
    std::erase_if(ignoredPairs_, [&](const Pair& p) { return p.first == c.serial() || p.second == c.serial(); });
}

}  // namespace engine
