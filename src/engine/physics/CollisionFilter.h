#pragma once

#include "engine/core/Object.h"
#include "engine/physics/Collider.h"

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

namespace engine {

// Which colliders may touch: a 32 × 32 matrix of layers that ignore each other, and single
// pairs of colliders that do. A pair stays ignored until it is cleared or one of the two is
// destroyed (deactivating a collider keeps it).
class CollisionFilter {
public:
    void SetLayersIgnored(int a, int b, bool ignore);
    bool LayersIgnored(int a, int b) const { return (ignoredLayers_[Index(a)] >> Index(b)) & 1u; }

    void SetPairIgnored(const Collider& a, const Collider& b, bool ignore);
    bool PairIgnored(const Collider& a, const Collider& b) const;
    // Drops the pairs of a collider that is going away.
    void Forget(const Collider& c);

    // Also false for a trigger and a collider of the same rigid body: a body does not enter its
    // own triggers.
    bool ShouldCollide(const Collider& a, const Collider& b) const {
        if (LayersIgnored(a.gameObject().layer(), b.gameObject().layer())) return false;
        if (!ignoredPairs_.empty() && PairIgnored(a, b)) return false;
        return !(a.isTrigger() || b.isTrigger()) || !SameBody(a, b);
    }

private:
    static bool SameBody(const Collider& a, const Collider& b);
    using Pair = std::pair<std::uint64_t, std::uint64_t>;
    static Pair Key(const Collider& a, const Collider& b);
    static std::size_t Index(int layer) { return static_cast<std::size_t>(layer) & 31u; }

    std::array<std::uint32_t, 32> ignoredLayers_{};
    // Sorted, so that a lookup is a binary search; the storage stays once grown, so that pairs
    // ignored and dropped during a battle (ragdolls) allocate nothing.
    std::vector<Pair> ignoredPairs_;
};

}  // namespace engine
