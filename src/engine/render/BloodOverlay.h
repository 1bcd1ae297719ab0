#pragma once

// A picture laid over the whole screen in the overlay pass, as strong as `alpha`: the
// blood splatter that darkens the view as the player loses health.

#include "engine/core/Fields.h"
#include "engine/render/Texture.h"

namespace engine {

class BloodOverlay final : public Component {
public:
    float alpha = 0;  // 0 hidden .. 1 full
    Color color{1, 1, 1, 1};
    std::shared_ptr<Texture> texture;  // none: "BloodScreenLow"

    void OnGUI() override;

    static constexpr auto fields = authored(field("alpha", &BloodOverlay::alpha), field("color", &BloodOverlay::color),
                                            field("texture", &BloodOverlay::texture));
};

}  // namespace engine
