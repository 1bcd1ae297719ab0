#pragma once

#include "engine/physics/PhysicsTypes.h"

#include <vector>

namespace tf {

// Authored layer lists ([0, 9, 13]) read as the mask physics queries take.
inline engine::LayerMask MaskOfLayers(const std::vector<int>& layers) {
    engine::LayerMask mask = 0;
    for (int layer : layers)
        if (layer >= 0 && layer < 32) mask |= engine::LayerBit(layer);
    return mask;
}

}  // namespace tf
