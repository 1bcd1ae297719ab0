#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/math/Types.h"

#include <memory>

namespace engine {

class Mesh;

// A sheet of water with waves running over it: a grid of size.x by size.y units in the
// object's XZ plane, centred on it, drawn by the MeshRenderer on the same object (its colour,
// texture and transparency are the water's). Three swells travel along direction, the longest
// waveLength long and waveHeight high from trough to crest, at the speed deep water gives them;
// crests are lighter. The grid moves every frame.
class WaterSurface final : public Component {
public:
    Vector2 size{40, 40};
    float cellSize = 2;  // units between the grid's points
    float waveHeight = 0.4f;
    float waveLength = 14;
    float direction = 0;  // degrees about the vertical the waves travel toward (0: +Z)
    float speed = 1;      // scale of the waves' natural speed

    static constexpr auto fields =
        authored(field("size", &WaterSurface::size), field("cellSize", &WaterSurface::cellSize),
                 field("waveHeight", &WaterSurface::waveHeight), field("waveLength", &WaterSurface::waveLength),
                 field("direction", &WaterSurface::direction), field("speed", &WaterSurface::speed));

    // The height of the surface above the object at (x, z) of its plane at time t.
    float HeightAt(float x, float z, float t) const;

    void Start() override;
    void LateUpdate() override;

private:
    // The surface's height and its slope along x and z, worked out together: every frame
    // shapes the whole grid.
    struct Wave {
        float height = 0;
        Vector2 slope{0, 0};
    };
    Wave WaveAt(float x, float z, float t) const;
    void Shape(float t);

    std::shared_ptr<Mesh> mesh_;
};

}  // namespace engine
