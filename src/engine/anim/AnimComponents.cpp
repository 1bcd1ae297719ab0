/*
 * Fills the global component registry with the animation component, keyed by the string
 * "Animator".
 */
#include "engine/anim/AnimComponents.h"

#include "engine/anim/Animator.h"
#include "engine/core/ComponentRegistry.h"

namespace engine {

void RegisterAnimComponents() { ComponentRegistry::Global().Register<Animator>("Animator"); }

}  // namespace engine
