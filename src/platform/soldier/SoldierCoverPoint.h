#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Handle.h"

namespace tf {

class SoldierBrain;

// An authored place to take cover: a soldier crouching here is hidden from threats on the far
// side of what stands next to it. One soldier at a time uses it.
class SoldierCoverPoint final : public engine::Component {
public:
    engine::Handle<SoldierBrain> occupant;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace tf
