#pragma once

#include "engine/core/Handle.h"
#include "engine/math/Types.h"

#include <memory>
#include <vector>

namespace engine {
class Object;
}

namespace tf {

// Copies of templates made ahead of their use (at the start of a battle), kept out of the
// world until one is asked for: spawning then only makes a copy live, and the copying is
// paid before play. A template whose copies have run out is copied on the spot.
class CopyReserve {
public:
    // Adds copies of the template until it has count ready.
    void Fill(const engine::Handle<engine::Object>& original, int count);
    // A live copy of the template at the position and rotation, taken from its ready copies
    // when there are any, as World::Instantiate makes one.
    engine::Object& Instantiate(const engine::Object& original, const engine::Vector3& position,
                                const engine::Quaternion& rotation);
    int Ready(const engine::Object& original) const;
    void Clear() { shelves_.clear(); }

private:
    struct Shelf {
        engine::Handle<engine::Object> original;
        std::vector<std::unique_ptr<engine::Object>> copies;
    };
    Shelf* ShelfOf(const engine::Object& original);

    std::vector<Shelf> shelves_;
};

}  // namespace tf
