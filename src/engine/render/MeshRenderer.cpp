#include "engine/render/MeshRenderer.h"

#include "engine/core/Transform.h"

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

Matrix4 MeshRenderer::ModelMatrix() const {
    return glm::scale(glm::translate(transform().localToWorldMatrix(), center), size);
}

}  // namespace engine
