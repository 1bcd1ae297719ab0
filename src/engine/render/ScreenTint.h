#pragma once

// A colour laid over the whole screen in the overlay pass, as strong as `alpha`, through a
// picture when it has one: flashes, fades, a splatter that darkens the view.

#include "engine/core/Fields.h"
#include "engine/render/Texture.h"

namespace engine {

class ScreenTint final : public Component {
public:
    float alpha = 0;  // 0 hidden .. 1 full
    Color color{1, 1, 1, 1};
    std::shared_ptr<Texture> texture;  // none: the colour alone

    void OnGUI() override;

    static constexpr auto fields = authored(field("alpha", &ScreenTint::alpha), field("color", &ScreenTint::color),
                                            field("texture", &ScreenTint::texture));
};

}  // namespace engine
