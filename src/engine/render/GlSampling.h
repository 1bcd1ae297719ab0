#pragma once

namespace engine {

// Sets the texture bound to GL_TEXTURE_2D to blend the four texels nearest a look and to hold
// its edge texels beyond its borders: for targets that a later pass reads between pixels.
void SetLinearClampedSampling();

}  // namespace engine
