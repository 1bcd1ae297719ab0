#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/math/Types.h"

#include <cstdint>
#include <memory>

namespace engine {

class Mesh;

// Tufts of grass scattered over size.x by size.y units round the object, standing on the
// terrain beneath them, all in one mesh that the MeshRenderer on the same object draws in one
// go (its colour tints them). Each tuft is three crossed blades seen from both sides, greener
// at the tip; the same seed scatters them the same way. Seen from afar, where a tuft is a few
// pixels tall, the patch shows half of its tufts, and further off none.
class GrassPatch final : public Component {
public:
    Vector2 size{10, 10};
    int count = 200;
    float height = 0.45f;  // of a tuft, about which each varies
    int seed = 1;

    static constexpr auto fields = authored(field("size", &GrassPatch::size), field("count", &GrassPatch::count),
                                            field("height", &GrassPatch::height), field("seed", &GrassPatch::seed));

    void Start() override;

private:
    std::shared_ptr<Mesh> mesh_;
};

}  // namespace engine
