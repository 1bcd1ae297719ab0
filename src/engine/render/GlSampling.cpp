/*
 * Sets linear filtering and edge clamping on the bound 2D texture; GL's default minifying filter
 * would need mipmaps, this one doesn't.
 */
#include "engine/render/GlSampling.h"

#include <epoxy/gl.h>

namespace engine {

void SetLinearClampedSampling() {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

}  // namespace engine
