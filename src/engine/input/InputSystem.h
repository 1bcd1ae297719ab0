#pragma once

#include "engine/core/World.h"

namespace engine {

// Ends each frame's input after the frame ran (see Input). A new one starts from fresh
// device state.
class InputSystem final : public EngineSystem {
public:
    InputSystem();
    void EndFrame() override;
};

}  // namespace engine
