#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace tf {

// The camera that draws the first-person weapon follows the main camera's local pose.
class WeaponCamera final : public engine::Component {
public:
    engine::Handle<engine::Transform> mainCamera;

    static constexpr auto fields = engine::authored(engine::field("mainCamera", &WeaponCamera::mainCamera));

    void LateUpdate() override;
};

}  // namespace tf
