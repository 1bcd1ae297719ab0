#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/math/Types.h"

namespace engine {
class Canvas;
class Object;
class RectTransform;
}  // namespace engine

namespace tf {

class HudLayout;

// The battle's touch controls shown in the menu, so that the player can arrange them there.
// They are the battle screen's own control objects, copied from the player template with
// their looks only (nothing in them fires, moves or looks), arranged by a HudLayout of their
// own from the same stored places, and drawn at the battle canvas's scale over a backdrop:
// what shows here is where each control will be in the next battle at this screen size.
// Made when first needed; no battle, player or soldier comes with it.
class HudPreview final : public engine::Component {
public:
    static inline engine::Handle<HudPreview> Instance;

    // The template whose battle screen is shown.
    engine::Handle<engine::Object> playerTemplate;
    // Shown while the controls are arranged: the backdrop, and the controls once made.
    engine::Handle<engine::Object> layer;

    static constexpr auto fields = engine::authored(engine::field("playerTemplate", &HudPreview::playerTemplate),
                                                    engine::field("layer", &HudPreview::layer));

    void Awake() override;
    void LateUpdate() override;

    // The controls' arrangement, made on first use; none when the template has no battle
    // screen to show.
    HudLayout* Layout();
    void Show();
    void Hide();
    bool shown() const;

private:
    // Sizes and scales the controls' screen as the battle canvas is on this screen.
    void Fit() const;

    engine::Handle<engine::RectTransform> screen_;
    engine::Handle<engine::Canvas> battleCanvas_;
};

}  // namespace tf
