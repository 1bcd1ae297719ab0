#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

// A control that raises onClick when a pointer goes down and comes up on it while it is
// interactable.
class Button final : public Selectable {
public:
    UiEvent<> onClick;

    void OnPointerClick(const PointerEventData& event) override;

    static constexpr auto fields =
        authored(field("interactable", &Button::interactable), field("targetGraphic", &Button::targetGraphic),
                 field("normalColor", &Button::normalColor), field("pressedColor", &Button::pressedColor),
                 field("disabledColor", &Button::disabledColor));
};

}  // namespace engine
