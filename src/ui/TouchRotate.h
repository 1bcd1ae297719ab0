#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/math/Types.h"
#include "engine/ui/PointerHandler.h"
#include "ui/TouchItem.h"

#include <optional>

namespace engine {
class Image;
}

namespace tf {

class MouseController;

// The look area of the battle screen: dragging turns the view, and a finger that went down
// on the fire button fires while it stays down. Up to two fingers are tracked, told apart
// by position.
class TouchRotate final : public engine::Component, public engine::PointerHandler {
public:
    static inline engine::Handle<TouchRotate> Instance;

    engine::Handle<engine::Image> Shoot;
    float sizeX = 0;
    float sizeY = 0;
    float f = 0.08f;
    // The look sensitivity while the aim toggle is on.
    float aimF = 0.08f;
    engine::Handle<MouseController> PlayerBady;
    engine::Handle<MouseController> PlayerHealth;
    bool isShoot = false;
    std::optional<TouchItem> touchItem1;
    std::optional<TouchItem> touchItem2;

    static constexpr auto fields = engine::authored(engine::field("Shoot", &TouchRotate::Shoot),
                                                    engine::field("PlayerBady", &TouchRotate::PlayerBady),
                                                    engine::field("PlayerHealth", &TouchRotate::PlayerHealth));

    void Awake() override;
    // Sizes the fire area for this screen and reads the look sensitivities.
    void Start() override;
    // The fire area from the fire button's rectangle as it is now laid out.
    void SizeFireArea();

    void OnPointerDown(const engine::PointerEventData& pointer) override;
    void OnDrag(const engine::PointerEventData& pointer) override;
    void OnPointerUp(const engine::PointerEventData& pointer) override;

    // Whether a screen point lies in the fire area, edges included.
    bool OnClickShoot(engine::Vector3 pos) const;
    // Stops firing and looking; the tracked fingers are kept.
    void Close();
    void Rest();

private:
    bool FirstIsNearer(engine::Vector2 position) const;
};

}  // namespace tf
