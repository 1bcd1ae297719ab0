#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace engine {
class Camera;
}

namespace tf {

// A sniper rifle's scope: the magnifying camera, the lens and the reticle, shown together
// while aiming.
class RifleScope final : public engine::Component {
public:
    engine::Handle<engine::Camera> scopeCamera;
    engine::Handle<engine::Object> scopeLens;
    engine::Handle<engine::Object> crosshair;

    static constexpr auto fields = engine::authored(engine::field("scopeCamera", &RifleScope::scopeCamera),
                                                    engine::field("scopeLens", &RifleScope::scopeLens),
                                                    engine::field("crosshair", &RifleScope::crosshair));

    void SetRifleScopeFOV(float fov);
    void SetScopeCamera(bool b);
};

}  // namespace tf
