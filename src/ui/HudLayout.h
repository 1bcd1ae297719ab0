#pragma once

#include "core/ControlSet.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/math/Types.h"

#include <string>
#include <utility>
#include <vector>

namespace engine {
class Graphic;
class Object;
class RectTransform;
}  // namespace engine

namespace tf {

class ScreenJoystick;

// The player's arrangement of the touch controls: each control's stored offset, size and
// opacity over its authored place, mirrored for a left-handed player. Offsets are in canvas
// units from the control's anchor, so an arrangement holds at every screen size. A joystick's
// size carries its knob and the knob's travel with it. Applied when
// the battle screen comes up and again whenever the player changes it.
class HudLayout final : public engine::Component {
public:
    static inline engine::Handle<HudLayout> Instance;

    // The controls the player can arrange.
    std::vector<engine::Handle<engine::RectTransform>> controls;
    // Where in its area a joystick rests while the controls are arranged, as an anchor
    // (0..1 each way); in play it comes up under the thumb.
    engine::Vector2 thumbRest{0.45f, 0.7f};
    bool leftHanded = false;

    static constexpr auto fields = engine::authored(engine::field("controls", &HudLayout::controls),
                                                    engine::field("thumbRest", &HudLayout::thumbRest));

    // Keeps the authored places and applies the stored arrangement.
    void Awake() override;

    std::size_t size() const { return places_.size(); }
    // The stored name of a control: its object's name.
    std::string NameOf(std::size_t i) const;
    const ControlPlace& PlaceOf(std::size_t i) const { return places_[i]; }
    // A control that carries a joystick comes up under the thumb wherever it lands: it has a
    // size and an opacity but no place of its own.
    bool FollowsThumb(std::size_t i) const { return i < authored_.size() && !authored_[i].sticks.empty(); }
    // Changes one control's place, stores it and shows it.
    void SetPlace(std::size_t i, const ControlPlace& place);
    void SetLeftHanded(bool on);
    // Every control back to its authored place, stored.
    void ResetAll();
    // While arranged, every control shows, those that show only now and then (the zoom, a
    // joystick) too, and a joystick rests at thumbRest; afterwards each is again as it was,
    // and a joystick hidden until a thumb comes down.
    void Arrange(bool on);
    bool arranging() const { return arranging_; }
    // Lays the controls out as arranged.
    void Apply();

private:
    // The arranged control that is the object or its nearest ancestor: a joystick and a
    // graphic take their size and opacity from that one, not from the area around it.
    const engine::Object* NearestArranged(const engine::Object& object) const;

    struct Authored {
        engine::Vector2 anchorMin, anchorMax, pivot, position, size;
        std::vector<std::pair<engine::Handle<engine::Graphic>, float>> alphas;
        struct Stick {
            engine::Handle<ScreenJoystick> joystick;
            float knobRadius;
            engine::Vector2 knobSize;
        };
        std::vector<Stick> sticks;
    };
    std::vector<Authored> authored_;
    std::vector<ControlPlace> places_;
    bool arranging_ = false;
    // What arranging showed, and whether each shows afterwards.
    std::vector<std::pair<engine::Handle<engine::Object>, bool>> shownBefore_;
};

}  // namespace tf
