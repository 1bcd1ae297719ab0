/*
 * Works out a renderer's model matrix and keeps it until the transform's world version, the centre
 * or the size changes.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/Transform.h"

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

const Matrix4& MeshRenderer::ModelMatrix() const {
    const Matrix4& world = transform().localToWorldMatrix();
    const std::uint64_t version = transform().worldVersion();
    if (version != modelWorldVersion_ || center != modelCenter_ || size != modelSize_) {
        // Vertices are scaled first, then offset, so size does not stretch centre.
        model_ = glm::scale(glm::translate(world, center), size);
        modelWorldVersion_ = version;
        modelCenter_ = center;
        modelSize_ = size;
    }
    return model_;
}

}  // namespace engine
