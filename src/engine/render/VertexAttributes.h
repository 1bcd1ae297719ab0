#pragma once

// Describing a vertex layout to GL: one row per float attribute of an interleaved buffer.

#include <cstddef>
#include <initializer_list>

namespace engine {

struct VertexAttribute {
    unsigned location;
    int components;      // floats
    std::size_t offset;  // bytes from the start of a vertex
};

// Points the attributes at the buffer bound to GL_ARRAY_BUFFER, in the bound vertex array.
// A divisor of 1 steps them once per instance instead of once per vertex.
void SetVertexAttributes(std::size_t stride, std::initializer_list<VertexAttribute> attributes, unsigned divisor = 0);

}  // namespace engine
