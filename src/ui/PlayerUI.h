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

    // Whether the splatters show at health h of maximum m: below the maximum while the player lives.
    // Once dead they go, as the overlay draws over every panel and the revive and result panels that
    // follow a death need the screen.
    static bool Shows(float health, float maxHealth) { return health > 0 && health < maxHealth; }

    // How strong a splatter is at health h when it is full at health s: clamp(1 − h / s, 0, 1).
    static float Alpha(float health, float scale);
};

}  // namespace tf
