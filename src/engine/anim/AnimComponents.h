#pragma once

namespace engine {

// Makes Animator known to content files under that name.
void RegisterAnimComponents();

}  // namespace engine
