/*
 * Lays the touch controls out from two parallel lists: the authored geometry and opacity read in
 * Awake, and the player's stored places. The setters change the player's side, save it through
 * ControlSet and call Apply, which works every control out from the authored values again, so
 * repeated changes don't build on each other. Arrange adds a temporary mode that forces the
 * controls visible and remembers what to put back. Awake has to run before the rest, since until
 * then both lists are empty and there is nothing to lay out.
 */
#include "ui/HudLayout.h"

#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "platform/ScreenJoystick.h"
#include "ui/TouchRotate.h"

namespace tf {
namespace {

engine::Vector2 MirrorX(engine::Vector2 v) { return {1 - v.x, v.y}; }

}  // namespace

void HudLayout::Awake() {
    Instance = this;
    const ControlSet options;
    leftHanded = options.LeftHanded();
    authored_.clear();
    places_.clear();
    for (const auto& c : controls) {
        Authored a{};
        if (c) {
            a = {c->anchorMin, c->anchorMax, c->pivot, c->anchoredPosition(), c->sizeDelta, {}, {}};
            // A control inside another (the fire button in the look area) fades on its own.
            for (engine::Graphic* g : c->gameObject().GetComponentsInChildren<engine::Graphic>(true))
                if (NearestArranged(g->gameObject()) == &c->gameObject()) a.alphas.emplace_back(g, g->color.a);
            for (ScreenJoystick* j : c->gameObject().GetComponentsInChildren<ScreenJoystick>(true))
                if (NearestArranged(j->gameObject()) == &c->gameObject())
                    a.sticks.push_back({j, j->KnobRadius, j->knob ? j->knob->sizeDelta : engine::Vector2{}});
        }
        // An empty handle still gets an entry, so that index i means the same control in controls,
        // authored_ and places_.
        authored_.push_back(std::move(a));
        places_.push_back(c ? options.Place(c->gameObject().name()) : ControlPlace{});
    }
    Apply();
}

const engine::Object* HudLayout::NearestArranged(const engine::Object& object) const {
    // The walk starts at the object itself, so a control's own graphic belongs to it; an object
    // with no arranged ancestor gives null.
    for (const engine::Object* o = &object; o; o = o->parent())
        for (const auto& c : controls)
            if (c && &c->gameObject() == o) return o;
    return nullptr;
}

std::string HudLayout::NameOf(std::size_t i) const {
    return i < controls.size() && controls[i] ? controls[i]->gameObject().name() : std::string();
}

void HudLayout::SetPlace(std::size_t i, const ControlPlace& place) {
    if (i >= places_.size()) return;
    places_[i] = place;
    ControlSet{}.Place(NameOf(i), place);
    Apply();
}

void HudLayout::SetLeftHanded(bool on) {
    leftHanded = on;
    ControlSet{}.LeftHanded(on);
    Apply();
}

void HudLayout::ResetAll() {
    for (std::size_t i = 0; i < places_.size(); ++i) {
        places_[i] = ControlPlace{};
        ControlSet{}.Place(NameOf(i), places_[i]);
    }
    Apply();
}

void HudLayout::Arrange(bool on) {
    // A second call with true would otherwise record the forced-on state as the one to go back to.
    if (on == arranging_) return;
    arranging_ = on;
    if (on) {
        const auto show = [this](engine::Object& o, bool after) {
            shownBefore_.emplace_back(&o, after);
            o.SetActive(true);
        };
        for (std::size_t i = 0; i < controls.size() && i < authored_.size(); ++i) {
            engine::RectTransform* c = controls[i].Get();
            if (!c) continue;
            // A joystick goes back under the thumb: hidden until a thumb next comes down.
            show(c->gameObject(), !FollowsThumb(i) && c->gameObject().activeSelf());
            // A joystick shows with its knob, which a lifted thumb hid.
            for (const Authored::Stick& s : authored_[i].sticks)
                for (engine::Object* o = s.joystick ? &s.joystick->gameObject() : nullptr; o && o != &c->gameObject();
                     o = o->parent())
                    show(*o, o->activeSelf());
        }
    } else {
        for (const auto& [object, shown] : shownBefore_)
            if (object) object->SetActive(shown);
        shownBefore_.clear();
    }
    Apply();
}

void HudLayout::Apply() {
    for (std::size_t i = 0; i < controls.size() && i < authored_.size(); ++i) {
        engine::RectTransform* c = controls[i].Get();
        if (!c) continue;
        const Authored& a = authored_[i];
        const ControlPlace& p = places_[i];
        // The player's offset moves with the control when it is mirrored.
        engine::Vector2 position = a.position + engine::Vector2{p.x, p.y};
        // At the default thumbRest x of 0.45 a left-handed player's joystick rests at 1 - 0.45 =
        // 0.55; the stored offset is dropped here.
        if (arranging_ && FollowsThumb(i)) {
            // Where a thumb would come down: in play its place is under the thumb.
            c->anchorMin = c->anchorMax = {leftHanded ? 1 - thumbRest.x : thumbRest.x, thumbRest.y};
            c->pivot = {0.5f, 0.5f};
            position = {0, 0};
        } else if (leftHanded) {
            // Mirrored about the screen's middle: anchors, pivot and offset all swap sides.
            c->anchorMin = {1 - a.anchorMax.x, a.anchorMin.y};
            // An anchor span of 0.7 to 0.9 becomes 0.1 to 0.3: the old minimum gives the new
            // maximum, which keeps the two in order.
            c->anchorMax = {1 - a.anchorMin.x, a.anchorMax.y};
            c->pivot = MirrorX(a.pivot);
            // An authored offset of -120 with the player's 20 added is -100, and comes out as 100.
            position.x = -position.x;
        } else {
            c->anchorMin = a.anchorMin;
            c->anchorMax = a.anchorMax;
            c->pivot = a.pivot;
        }
        c->SetAnchoredPosition(position);
        // Scaled from the authored size: 200 at scale 1.5 gives 300 however often this runs.
        c->sizeDelta = a.size * p.scale;
        // The player's opacity multiplies the authored one: 0.5 at a setting of 0.6 draws at 0.3.
        for (const auto& [graphic, alpha] : a.alphas)
            if (graphic) graphic->color.a = alpha * p.alpha;
        for (const Authored::Stick& s : a.sticks) {
            ScreenJoystick* joystick = s.joystick.Get();
            if (!joystick) continue;
            joystick->KnobRadius = s.knobRadius * p.scale;
            if (engine::RectTransform* knob = joystick->knob.Get()) knob->sizeDelta = s.knobSize * p.scale;
        }
    }
    // The fire area is measured from the fire button's rectangle.
    if (TouchRotate* look = TouchRotate::Instance.Get()) look->SizeFireArea();
}

}  // namespace tf
