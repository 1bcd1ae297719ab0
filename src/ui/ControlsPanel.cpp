/*
 * Runs the controls settings window and the editor for moving, sizing and fading the on-screen
 * controls. Toggles and sliders write to ControlSet and also to the running components, which
 * otherwise read it when enabled. Editing works on the layout that Arrangement finds, the battle's
 * before the menu preview's, and selected_ is an index into that layout's controls. A press
 * selects, a drag or a slider changes the selected control's place, and LateUpdate keeps the frame
 * around it. Leaving the editor or the panel clears the selection.
 */
#include "ui/ControlsPanel.h"

#include "core/ControlSet.h"
#include "core/Set.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "ui/AimAssist.h"
#include "ui/AutoFire.h"
#include "ui/DesktopControls.h"
#include "ui/HudLayout.h"
#include "ui/HudPreview.h"
#include "ui/MenuWidgets.h"
#include "ui/PlayControll.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace tf {
namespace {

// How far the picked control's frame stands out around it, in canvas units.
constexpr float kFrameMargin = 4;

void Shown(const engine::Handle<engine::Image>& image, bool shown) {
    if (image) image->gameObject().SetActive(shown);
}

// The controls being arranged: the battle's own, or in the menu the picture of them.
HudLayout* Arrangement() {
    if (HudLayout* layout = HudLayout::Instance.Get()) return layout;
    HudPreview* preview = HudPreview::Instance.Get();
    return preview ? preview->Layout() : nullptr;
}

// The controls show for editing: the battle's over the paused battle, the menu's picture of
// them over its backdrop.
void ShowControlLayer(bool shown) {
    if (PlayControll* panel = PlayControll::Instance.Get()) {
        // The battle panel is made active before arranging starts and inactive after it ends, so
        // the layout is told of both while its panel is active.
        if (shown) panel->gameObject().SetActive(true);
        if (HudLayout* layout = HudLayout::Instance.Get()) layout->Arrange(shown);
        if (!shown) panel->gameObject().SetActive(false);
    } else if (HudPreview* preview = HudPreview::Instance.Get()) {
        shown ? preview->Show() : preview->Hide();
    }
}

// What the editor calls a control: its button's word, or what it is.
std::string Title(std::string name) {
    if (name == "Shoot") return "FIRE";
    if (name == "JoystickBase") return "JOYSTICK";
    if (name == "CameraSlider") return "ZOOM";
    // Works on its own copy of the name: "btnReload" becomes "RELOAD".
    if (name.starts_with("btn")) name.erase(0, 3);
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char ch) { return static_cast<char>(std::toupper(ch)); });
    return name;
}

}  // namespace

void ControlsPanel::OnCreate() {
    PanelBase::OnCreate();
    engine::Handle<ControlsPanel> self(this);
    // The saved setting is flipped first, then copied to the running component, and ShowToggles
    // reads it back for the mark. Without the copy, auto-fire would change when next enabled.
    RegisterBtn(btnAutoFire, RegisterNull([this] {
                    const ControlSet options;
                    options.AutoFire(!options.AutoFire());
                    if (PlayControll* panel = PlayControll::Instance.Get())
                        if (auto* autoFire = panel->gameObject().GetComponent<AutoFire>())
                            autoFire->on = options.AutoFire();
                    ShowToggles();
                }));
    RegisterBtn(btnAimAssist, RegisterNull([this] {
                    const ControlSet options;
                    options.AimAssist(!options.AimAssist());
                    if (AimAssist* assist = AimAssist::Instance.Get()) assist->on = options.AimAssist();
                    ShowToggles();
                }));
    RegisterBtn(btnLeftHanded, RegisterNull([this] {
                    const bool on = !ControlSet{}.LeftHanded();
                    // In a battle the layout makes the change; with no battle layout the choice
                    // goes straight to the settings.
                    if (HudLayout* layout = HudLayout::Instance.Get())
                        layout->SetLeftHanded(on);
                    else
                        ControlSet{}.LeftHanded(on);
                    ShowToggles();
                }));
    RegisterBtn(btnEditHud, RegisterNull([this] { OnBtnEditHudClick(); }));
    RegisterBtn(btnEditDone, RegisterNull([this] { OnBtnEditDoneClick(); }));
    RegisterBtn(btnDone, RegisterNull([this] { OnBtnDoneClick(); }));
    RegisterBtn(btnResetHud, RegisterNull([this] {
                    if (HudLayout* layout = Arrangement()) layout->ResetAll();
                    // Selecting the same control again brings its reset size and fade to the
                    // sliders.
                    Select(selected_);
                }));
    if (AssistSlider)
        AssistSlider->onValueChanged.AddListener([self](float value) {
            ControlSet{}.AimAssistStrength(value);
            if (AimAssist* assist = AimAssist::Instance.Get()) assist->strength = value;
        });
    if (AimSensitivitySlider)
        AimSensitivitySlider->onValueChanged.AddListener(
            [](float value) { ControlSet{}.SetAimSensitivity(value * Set::kMaxSensitivity); });
    // Reads the whole place, changes one value and writes it back, so the control's offset and the
    // other slider's value are kept. The handle is tested first, in case the panel is gone.
    auto edit = [self](bool size, float value) {
        if (!self || !self->selected_) return;
        HudLayout* layout = Arrangement();
        if (!layout) return;
        ControlPlace place = layout->PlaceOf(*self->selected_);
        (size ? place.scale : place.alpha) = value;
        layout->SetPlace(*self->selected_, place);
    };
    // Slider values 0, 0.5 and 1 give sizes 0.5, 1.25 and 2. Fade goes from 0.15 to 1, so at the
    // low end the control can still be seen. Select turns both formulas round and must change with
    // them.
    if (SizeSlider) SizeSlider->onValueChanged.AddListener([edit](float v) { edit(true, 0.5f + 1.5f * v); });
    if (FadeSlider) FadeSlider->onValueChanged.AddListener([edit](float v) { edit(false, 0.15f + 0.85f * v); });
}

void ControlsPanel::Open(std::function<void()> back) {
    back_ = std::move(back);
    Show();
}

void ControlsPanel::Show() {
    PanelBase::Show();
    // Remembered so that the key press that opened the panel doesn't close it in the same frame.
    shownFrame_ = engine::Time::frameCount();
    if (Window) Window->SetActive(true);
    if (EditRoot) EditRoot->SetActive(false);
    // With neither a battle layout nor a preview there is nothing to arrange, so both layout
    // buttons are hidden.
    const bool hud = HudLayout::Instance || HudPreview::Instance;
    SetShown(btnEditHud, hud);
    SetShown(btnResetHud, hud);
    const ControlSet options;
    const float look = SetProxy::Instance ? SetProxy::Instance->Sensitivity() : 0.08f;
    // Set without notice, as the listeners would write the shown values back to the settings.
    if (AssistSlider) AssistSlider->SetValueWithoutNotify(options.AimAssistStrength());
    if (AimSensitivitySlider)
        AimSensitivitySlider->SetValueWithoutNotify(options.AimSensitivity(look) / Set::kMaxSensitivity);
    if (legend) legend->Show(DesktopControls::padInUse);
    ShowToggles();
}

void ControlsPanel::Hide() {
    PanelBase::Hide();
    selected_.reset();
}

void ControlsPanel::Update() {
    if (!UIRoot || !UIRoot->activeSelf() || engine::Time::frameCount() == shownFrame_ || !DesktopControls::PauseDown())
        return;
    // One press goes back one step: from the editor to the window, then out of the panel.
    if (EditRoot && EditRoot->activeSelf())
        OnBtnEditDoneClick();
    else
        OnBtnDoneClick();
}

void ControlsPanel::LateUpdate() {
    engine::RectTransform* frame = imgSelected ? imgSelected->GetComponent<engine::RectTransform>() : nullptr;
    const engine::Object* parent = frame ? frame->gameObject().parent() : nullptr;
    const engine::RectTransform* area = parent ? parent->GetComponent<engine::RectTransform>() : nullptr;
    if (!frame || !area) return;
    // No layout, and so no frame, unless the editor is open with a control selected.
    const HudLayout* layout = EditRoot && EditRoot->activeInHierarchy() && selected_ ? Arrangement() : nullptr;
    const engine::RectTransform* control = layout ? layout->controls[*selected_].Get() : nullptr;
    frame->gameObject().SetActive(control != nullptr);
    if (!control) return;
    // The control's place on the screen in the editor's own units: the menu draws its
    // picture of the controls at the battle's scale.
    const engine::Rect on = control->screenRect();
    // Subtracting two converted points leaves a size in the editor's units, free of where its
    // origin lies. A control 50 by 50 gets a frame of 58 by 58.
    const engine::Vector2 size = area->ScreenToLocal(on.max()) - area->ScreenToLocal(on.min());
    frame->sizeDelta = size + engine::Vector2{kFrameMargin, kFrameMargin} * 2.0f;
    frame->SetScreenPosition(on.center());
}

void ControlsPanel::ShowToggles() const {
    const ControlSet options;
    Shown(imgAutoFire, options.AutoFire());
    Shown(imgAimAssist, options.AimAssist());
    Shown(imgLeftHanded, options.LeftHanded());
}

void ControlsPanel::OnBtnEditHudClick() {
    if (Window) Window->SetActive(false);
    if (EditRoot) EditRoot->SetActive(true);
    ShowControlLayer(true);
    // Starts with nothing selected, which puts the hint in the title.
    Select(std::nullopt);
}

void ControlsPanel::OnBtnEditDoneClick() {
    // The controls are put away before the window returns. The selection is dropped so that a
    // later edit doesn't start from an old index.
    ShowControlLayer(false);
    if (EditRoot) EditRoot->SetActive(false);
    if (Window) Window->SetActive(true);
    selected_.reset();
}

void ControlsPanel::OnBtnDoneClick() {
    if (EditRoot && EditRoot->activeSelf()) OnBtnEditDoneClick();
    Hide();
    // back_ is emptied before the call, so it runs once, and the callback may open this panel
    // again with a new one.
    if (auto back = std::exchange(back_, nullptr)) back();
}

void ControlsPanel::Select(std::optional<std::size_t> control) {
    selected_ = control;
    const HudLayout* layout = Arrangement();
    if (txtSelected)
        txtSelected->text =
            control && layout ? Title(layout->NameOf(*control)) : std::string("Tap a control, drag to move");
    // With no selection the sliders keep their old positions; moving them then changes nothing, as
    // edit returns early.
    if (!control || !layout) return;
    const ControlPlace& p = layout->PlaceOf(*control);
    // A scale of 1.25 puts the slider at 0.5. Notifying here would send the value back to the
    // layout as if the player had moved it.
    if (SizeSlider) SizeSlider->SetValueWithoutNotify((p.scale - 0.5f) / 1.5f);
    if (FadeSlider) FadeSlider->SetValueWithoutNotify((p.alpha - 0.15f) / 0.85f);
}

void ControlsPanel::OnPointerDown(const engine::PointerEventData& event) {
    if (!EditRoot || !EditRoot->activeInHierarchy()) return;
    const HudLayout* layout = Arrangement();
    if (!layout) return;
    // The topmost control under the finger: the one laid out last.
    std::optional<std::size_t> hit;
    for (std::size_t i = 0; i < layout->controls.size(); ++i) {
        const engine::RectTransform* c = layout->controls[i].Get();
        // Controls with stretched anchors are passed over, as are hidden ones. The loop goes on
        // after a hit, so a later control under the finger wins.
        if (c && c->anchorMin == c->anchorMax && c->gameObject().activeInHierarchy() &&
            c->ContainsScreenPoint(event.position))
            hit = i;
    }
    // A press beside the controls keeps the selection, so a drag can start anywhere and still move
    // the selected control.
    if (hit) Select(hit);
}

void ControlsPanel::OnDrag(const engine::PointerEventData& event) {
    if (!selected_ || !EditRoot || !EditRoot->activeInHierarchy()) return;
    HudLayout* layout = Arrangement();
    // A control that follows the thumb can be selected, sized and faded but not dragged.
    if (!layout || layout->FollowsThumb(*selected_)) return;
    const engine::RectTransform* control = layout->controls[*selected_].Get();
    const engine::Object* parent = control ? control->gameObject().parent() : nullptr;
    const engine::RectTransform* area = parent ? parent->GetComponent<engine::RectTransform>() : nullptr;
    if (!area) return;
    ControlPlace place = layout->PlaceOf(*selected_);
    // Offsets are kept in canvas units, as the layout places controls at every screen size; the
    // control's own area says how many pixels one is (the menu's picture of the controls is
    // drawn at the battle's scale, not the menu's).
    const engine::Vector2 step =
        area->ScreenToLocal(event.position) - area->ScreenToLocal(event.position - event.delta);
    // In the left-handed layout x is mirrored: dragging 10 units to the right lowers the stored
    // offset by 10, and the control still goes with the finger.
    place.x += layout->leftHanded ? -step.x : step.x;
    place.y += step.y;
    layout->SetPlace(*selected_, place);
}

}  // namespace tf
