#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"

namespace tf {

// Keeps the persistent advertising object alive across scene loads, once: a later copy (its
// scene loaded again) removes itself.
class LoadLevelUnDestroyWLT final : public engine::Component {
public:
    static engine::Handle<engine::Object> Instance;

    void Awake() override;
};

}  // namespace tf
