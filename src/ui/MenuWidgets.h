#pragma once

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <string>

namespace tf {

// Small steps every menu panel takes on its widgets; each tolerates a widget the layout left out.

// The "buttonClick" sound that starts nearly every menu handler.
void PlayClick();

void SetLabel(const engine::Handle<engine::Text>& label, std::string text);

// Shows or hides the widget's scene object.
template <typename T>
void SetShown(const engine::Handle<T>& widget, bool shown) {
    if (widget) widget->gameObject().SetActive(shown);
}
inline void SetShown(const engine::Handle<engine::Object>& object, bool shown) {
    if (object) object->SetActive(shown);
}

// A toast through the menu's message window, when the scene has one.
void Toast(const std::string& message);

void SetInteractable(const engine::Handle<engine::Button>& button, bool interactable);

// Moves a selection frame onto the widget: the frame's pivot goes to the widget's pivot.
template <typename Frame, typename Target>
void MoveOnto(const engine::Handle<Frame>& frame, const engine::Handle<Target>& target) {
    if (frame && target) frame->transform().SetPosition(target->transform().position());
}

// The wallet labels: the profile's coins, medical kits and grenades as decimal numbers.
void ShowWallet(const engine::Handle<engine::Text>& coins, const engine::Handle<engine::Text>& medikit,
                const engine::Handle<engine::Text>& grenade);

}  // namespace tf
