/*
 * Enables each listed attribute and describes it to GL as unnormalised floats.
 */
#include "engine/render/VertexAttributes.h"

#include <epoxy/gl.h>

namespace engine {

void SetVertexAttributes(std::size_t stride, std::initializer_list<VertexAttribute> attributes, unsigned divisor) {
    for (const VertexAttribute& a : attributes) {
        glEnableVertexAttribArray(a.location);
        // With a buffer bound, GL reads this pointer argument as a byte offset, hence the cast.
        glVertexAttribPointer(a.location, a.components, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(stride),
                              reinterpret_cast<const void*>(a.offset));
        glVertexAttribDivisor(a.location, divisor);
    }
}

}  // namespace engine
