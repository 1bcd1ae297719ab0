#pragma once

#include "engine/core/Handle.h"
#include "engine/render/NamedEnum.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class RectTransform;

// A value 0..1 set by pressing or dragging along the control. The fill stretches from the
// start to the value and the handle sits at the value; both move inside their parent's
// rectangle (the slide area), which is also what pointer positions are measured against.
class Slider final : public Selectable {
public:
    enum class Direction { LeftToRight, RightToLeft, TopToBottom, BottomToTop };

    Direction direction = Direction::LeftToRight;
    Handle<RectTransform> fillRect;
    Handle<RectTransform> handleRect;
    // Raised with the new value whenever the value changes.
    UiEvent<float> onValueChanged;

    void Awake() override;
    void OnPointerDown(const PointerEventData& event) override;
    void OnDrag(const PointerEventData& event) override;
    bool TakesDrag() const override { return true; }

    float value() const { return value_; }
    // Clamped to 0..1; raises onValueChanged when the value changes.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    // The value a screen point stands for.
    float ValueAt(Vector2 screenPoint) const;

private:
    const RectTransform& SlideArea() const;
    void UpdateVisuals() const;

    float value_ = 0;

public:
    static constexpr auto fields =
        authored(field("interactable", &Slider::interactable), field("targetGraphic", &Slider::targetGraphic),
                 field("normalColor", &Slider::normalColor), field("pressedColor", &Slider::pressedColor),
                 field("disabledColor", &Slider::disabledColor), field("direction", &Slider::direction),
                 field("fillRect", &Slider::fillRect), field("handleRect", &Slider::handleRect),
                 field("value", &Slider::value_));
};

inline constexpr std::array<std::pair<Slider::Direction, std::string_view>, 4> kSliderDirectionNames{{
    {Slider::Direction::LeftToRight, "LeftToRight"},
    {Slider::Direction::RightToLeft, "RightToLeft"},
    {Slider::Direction::TopToBottom, "TopToBottom"},
    {Slider::Direction::BottomToTop, "BottomToTop"},
}};
template <>
struct FieldCodec<Slider::Direction> : NamedEnumCodec<Slider::Direction, kSliderDirectionNames> {};

}  // namespace engine
