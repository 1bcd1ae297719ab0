/*
 * Finds a decal's four world corners by going half its size along the transform's right and
 * forward axes from a centre raised along up.
 */
#include "engine/render/Decal.h"

#include "engine/core/Transform.h"

namespace engine {

std::array<Vector3, 4> Decal::Corners() const {
    const Transform& t = transform();
    const Vector3 centre = t.position() + t.up() * offset;
    const Vector3 x = t.right() * (size.x * 0.5f), z = t.forward() * (size.y * 0.5f);
    return {centre - x + z, centre + x + z, centre + x - z, centre - x - z};
}

}  // namespace engine
