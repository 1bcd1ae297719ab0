#include "engine/render/EdgeFilter.h"

#include "engine/render/GpuTextures.h"
#include "engine/render/Shaders.h"

#include <epoxy/gl.h>

namespace engine {

EdgeFilter::~EdgeFilter() {
    if (vao_ && GpuTextures::contextLive()) glDeleteVertexArrays(1, &vao_);
}

bool EdgeFilter::Build(bool gles) {
    // The triangle's corners come from the vertex's number alone.
    if (!vao_) glGenVertexArrays(1, &vao_);
    return program_.Build("edge filter", shaders::kEdgeFilterVertex, shaders::kEdgeFilterFragment, gles);
}

void EdgeFilter::Draw(unsigned picture, Vector2 pictureSize) {
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    program_.Use();
    program_.Set("uScene", 0);
    program_.Set("uTexel", Vector2(1) / glm::max(pictureSize, Vector2(1)));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, picture);
    glBindVertexArray(vao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
}

}  // namespace engine
