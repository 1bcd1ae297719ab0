/*
 * Ties Input's shared state to an engine system's construction and frame end.
 */
#include "engine/input/InputSystem.h"

#include "engine/input/Input.h"

namespace engine {

InputSystem::InputSystem() { Input::Reset(); }

void InputSystem::EndFrame() { Input::EndFrame(); }

}  // namespace engine
