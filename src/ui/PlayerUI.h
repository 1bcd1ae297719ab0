#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/render/Texture.h"

#include <memory>

namespace tf {

class HealthController;

// The blood overlay: three splatters laid over the screen, each darker as health falls.
class PlayerUI final : public engine::Component {
public:
    engine::Handle<HealthController> damController;
    std::shared_ptr<engine::Texture> bloodScreenLow;
    std::shared_ptr<engine::Texture> bloodScreenMedium;
    std::shared_ptr<engine::Texture> bloodScreenHigh;

    static constexpr auto fields = engine::authored(engine::field("damController", &PlayerUI::damController),
                                                    engine::field("bloodScreenLow", &PlayerUI::bloodScreenLow),
                                                    engine::field("bloodScreenMedium", &PlayerUI::bloodScreenMedium),
                                                    engine::field("bloodScreenHigh", &PlayerUI::bloodScreenHigh));

    void OnGUI() override;

    // How strong a splatter is at health h when it is full at health s: clamp(1 − h / s, 0, 1).
    static float Alpha(float health, float scale);
};

}  // namespace tf
