/*
 * Compiles one fragment shader into two programs, the second with a define put in front, and draws
 * a single triangle with whichever suits the sizes. Build has to succeed before Draw, which leaves
 * depth test, blending and culling off.
 */
#include "engine/render/EdgeFilter.h"

#include "engine/render/GpuTextures.h"
#include "engine/render/Shaders.h"

#include <epoxy/gl.h>

#include <string>

namespace engine {

EdgeFilter::~EdgeFilter() {
    // Without a live context there is nothing left to call GL on.
    if (vao_ && GpuTextures::contextLive()) glDeleteVertexArrays(1, &vao_);
}

bool EdgeFilter::Build(bool gles) {
    // The triangle's corners come from the vertex's number alone.
    if (!vao_) glGenVertexArrays(1, &vao_);
    const std::string fragment(shaders::kEdgeFilterFragment);
    return scaled_.Build("edge filter", shaders::kEdgeFilterVertex, fragment, gles) &&
           pixelForPixel_.Build("edge filter", shaders::kEdgeFilterVertex, "#define PIXEL_FOR_PIXEL 1\n" + fragment,
                                gles);
}

void EdgeFilter::Draw(unsigned picture, Vector2 pictureSize, Vector2 viewportSize) {
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    GlProgram& program = pictureSize == viewportSize ? pixelForPixel_ : scaled_;
    program.Use();
    program.Set("uScene", 0);
    // One pixel's step in texture coordinates; the max keeps an empty picture from dividing by
    // zero.
    program.Set("uTexel", Vector2(1) / glm::max(pictureSize, Vector2(1)));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, picture);
    glBindVertexArray(vao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
}

}  // namespace engine
