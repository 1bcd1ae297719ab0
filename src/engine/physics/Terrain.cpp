/*
 * Answers height queries for a placed terrain and finds the current world's active one through a
 * list shared by all worlds, which OnEnable and OnDisable keep up to date.
 */
#include "engine/physics/Terrain.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"

#include <algorithm>
#include <vector>

namespace engine {
namespace {
// Enabled terrains in the order they were enabled.
std::vector<Terrain*>& Enabled() {
    static std::vector<Terrain*> terrains;
    return terrains;
}
}  // namespace

Vector3 Terrain::GetPosition() const { return transform().position(); }

float Terrain::SampleHeight(const Vector3& worldPos) const {
    if (!terrainData) return 0;
    const Vector3 local = worldPos - GetPosition();
    // Dividing by the size gives the 0..1 coordinates the data expects; local.y plays no part.
    return terrainData->GetInterpolatedHeight(local.x / terrainData->size.x, local.z / terrainData->size.z);
}

Terrain* Terrain::activeTerrain() {
    if (!World::HasCurrent()) return nullptr;
    const World& current = World::Current();
    for (Terrain* t : Enabled())
        if (&t->world() == &current) return t;
    return nullptr;
}

void Terrain::OnEnable() { Enabled().push_back(this); }

// Erasing keeps the order of the rest, so the next enabled terrain of that world becomes the
// active one.
void Terrain::OnDisable() { std::erase(Enabled(), this); }

}  // namespace engine
