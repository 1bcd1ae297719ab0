/*
 * Builds a look-only copy of the battle's touch controls the first time it is asked for and keeps
 * it scaled to match the battle canvas. Layout clones the parts, wires a fresh HudLayout to the
 * copies and leaves it in arranging mode; Show and Hide then only switch the layer. While the
 * layer is shown, Fit runs each frame so that the copy follows a change of screen size. screen_
 * marks the copy as made, so later calls return the same layout.
 */
#include "ui/HudPreview.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "platform/ScreenJoystick.h"
#include "ui/HudLayout.h"

#include <string>

namespace tf {
namespace {

// How a control looks and where it sits; its behaviour stays in the battle.
bool IsLook(const engine::Component& c) {
    // ScreenJoystick is kept because HudLayout finds the knob and its travel through it.
    return dynamic_cast<const engine::RectTransform*>(&c) || dynamic_cast<const engine::Image*>(&c) ||
           dynamic_cast<const engine::Text*>(&c) || dynamic_cast<const engine::Slider*>(&c) ||
           dynamic_cast<const ScreenJoystick*>(&c);
}

bool IsWithin(const engine::Object& object, const engine::Object& root) {
    for (const engine::Object* o = &object; o; o = o->parent())
        if (o == &root) return true;
    return false;
}

// "Child/Grandchild" from root down to object.
std::string PathBelow(const engine::Object& object, const engine::Object& root) {
    std::string path;
    // An object Knob in Stick below root gives "Knob", then "Stick/Knob"; root itself gives an
    // empty path.
    for (const engine::Object* o = &object; o && o != &root; o = o->parent())
        path = path.empty() ? o->name() : o->name() + "/" + path;
    return path;
}

}  // namespace

void HudPreview::Awake() { Instance = this; }

void HudPreview::LateUpdate() {
    if (shown()) Fit();
}

bool HudPreview::shown() const { return layer && layer->activeSelf(); }

void HudPreview::Show() {
    if (!layer) return;
    Layout();
    layer->SetActive(true);
    Fit();
}

void HudPreview::Hide() {
    if (layer) layer->SetActive(false);
}

HudLayout* HudPreview::Layout() {
    if (screen_) return screen_->GetComponent<HudLayout>();
    const HudLayout* battle = playerTemplate ? playerTemplate->GetComponentInChildren<HudLayout>(true) : nullptr;
    if (!battle || !layer) return nullptr;
    const engine::Object& battleScreen = battle->gameObject();
    battleCanvas_ = battleScreen.GetComponent<engine::Canvas>();

    engine::World& w = world();
    // Built detached, because HudLayout's Awake reads controls and that list must be full before
    // the copy comes alive.
    auto screen = w.CreateDetached("Screen");
    auto* rect = screen->AddComponent<engine::RectTransform>();
    rect->anchorMin = rect->anchorMax = rect->pivot = {0, 0};
    auto* layout = screen->AddComponent<HudLayout>();
    layout->thumbRest = battle->thumbRest;
    // The battle screen's parts that hold its controls; the HUD, the scope and the panels stay.
    for (const auto& part : battleScreen.children()) {
        bool holds = false;
        for (const auto& c : battle->controls) holds = holds || (c && IsWithin(c->gameObject(), *part));
        if (holds) screen->AttachChild(w.Clone(*part, IsLook));
    }
    for (const auto& c : battle->controls) {
        engine::Transform* copy = c ? screen->transform().Find(PathBelow(c->gameObject(), battleScreen)) : nullptr;
        // A control with no copy goes in as an empty handle, so index i stays the same control as
        // in the battle's list.
        layout->controls.emplace_back(copy ? copy->gameObject().GetComponent<engine::RectTransform>() : nullptr);
    }
    screen_ = rect;
    Fit();
    // The arrangement is read as the controls come alive, so they are made on a shown layer.
    const bool wasShown = layer->activeSelf();
    layer->SetActive(true);
    engine::Object& made = w.Adopt(std::move(screen), layer.Get());
    layer->SetActive(wasShown);
    HudLayout* arranged = made.GetComponent<HudLayout>();
    arranged->Arrange(true);
    return arranged;
}

void HudPreview::Fit() const {
    engine::RectTransform* screen = screen_.Get();
    const engine::Canvas* menu = GetComponentInParent<engine::Canvas>();
    const engine::Canvas* battle = battleCanvas_.Get();
    if (!screen || !menu || !battle || menu->scaleFactor() <= 0) return;
    const engine::Vector2 pixels = menu->screenSize();
    // With 1920 by 1080 pixels, a battle scale of 1.5 and a menu scale of 2, the screen is 1280 by
    // 720 units scaled by 0.75, which the menu draws at 1.5, the battle's own scale.
    const float scale = battle->ScaleFactorFor(pixels);
    screen->sizeDelta = pixels / scale;
    const float relative = scale / menu->scaleFactor();
    if (screen->transform().localScale() != engine::Vector3(relative, relative, 1))
        screen->transform().SetLocalScale({relative, relative, 1});
}

}  // namespace tf
