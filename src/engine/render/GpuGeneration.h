#pragma once

#include <cstdint>

namespace engine {

// The running GL context's generation (see GpuTextures); 0 before the first context.
std::uint64_t GpuGeneration();

}  // namespace engine
