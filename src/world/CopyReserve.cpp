/*
 * Keeps one shelf of ready copies for each template, matched by the template object's identity.
 * Fill clones ahead of time; Instantiate hands out a ready copy or, with none left, has the world
 * make one. The shelf owns a copy until Adopt passes it to the world.
 */
#include "world/CopyReserve.h"

#include "engine/core/World.h"

namespace tf {

// The pointer holds only until shelves_ grows or is cleared.
CopyReserve::Shelf* CopyReserve::ShelfOf(const engine::Object& original) {
    for (auto& shelf : shelves_)
        if (shelf.original.Get() == &original) return &shelf;
    return nullptr;
}

// Tops up rather than adds: with 3 ready and a count of 5 it clones 2, and with 5 or more ready it
// does nothing.
void CopyReserve::Fill(const engine::Handle<engine::Object>& original, int count) {
    if (!original) return;
    Shelf* shelf = ShelfOf(*original);
    if (!shelf) shelf = &shelves_.emplace_back(Shelf{original, {}});
    auto& world = engine::World::Current();
    while (static_cast<int>(shelf->copies.size()) < count) shelf->copies.push_back(world.Clone(*original));
}

engine::Object& CopyReserve::Instantiate(const engine::Object& original, const engine::Vector3& position,
                                         const engine::Quaternion& rotation) {
    auto& world = engine::World::Current();
    Shelf* shelf = ShelfOf(original);
    if (!shelf || shelf->copies.empty()) return world.Instantiate(original, position, rotation);
    // The first made goes first, as copies made on the spot would follow one another.
    std::unique_ptr<engine::Object> copy = std::move(shelf->copies.front());
    shelf->copies.erase(shelf->copies.begin());
    // Placed before Adopt, so the copy enters the world already in position.
    copy->transform().SetLocalPosition(position);
    copy->transform().SetLocalRotation(rotation);
    return world.Adopt(std::move(copy));
}

// Gives 0 both for a template never filled and for one whose copies have run out.
int CopyReserve::Ready(const engine::Object& original) const {
    for (const auto& shelf : shelves_)
        if (shelf.original.Get() == &original) return static_cast<int>(shelf.copies.size());
    return 0;
}

}  // namespace tf
