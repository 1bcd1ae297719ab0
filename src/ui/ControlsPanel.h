#pragma once

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "ui/ControlsLegend.h"
#include "ui/PanelBase.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <tuple>

namespace tf {

// The control options, reached from the menu's settings and the battle's pause panel:
// auto-fire, aim assist and its strength, the left-handed layout, the aiming look
// sensitivity, the keys and pad buttons in use, and the HUD layout editor. Every change is
// stored at once and holds from now on, in every battle. Done (or Esc) goes back to the
// panel that opened it.
//
// The editor works on the battle's controls: over the paused battle, or in the menu on a
// picture of them (HudPreview) laid out as the next battle will. A tap picks a control, a
// drag moves it, the two sliders size and fade it, and Reset puts every control back.
class ControlsPanel final : public PanelBase<ControlsPanel>, public engine::PointerHandler {
public:
    engine::Handle<engine::Object> Window, EditRoot;
    engine::Handle<engine::Button> btnAutoFire, btnAimAssist, btnLeftHanded, btnEditHud, btnResetHud, btnDone,
        btnEditDone;
    engine::Handle<engine::Image> imgAutoFire, imgAimAssist, imgLeftHanded;
    engine::Handle<engine::Slider> AssistSlider, AimSensitivitySlider, SizeSlider, FadeSlider;
    engine::Handle<engine::Text> txtSelected;
    // The frame around the control picked in the editor.
    engine::Handle<engine::Image> imgSelected;
    engine::Handle<ControlsLegend> legend;

    static constexpr auto fields = std::tuple_cat(
        panelFields, engine::authored(engine::field("Window", &ControlsPanel::Window),
                                      engine::field("EditRoot", &ControlsPanel::EditRoot),
                                      engine::field("btnAutoFire", &ControlsPanel::btnAutoFire),
                                      engine::field("btnAimAssist", &ControlsPanel::btnAimAssist),
                                      engine::field("btnLeftHanded", &ControlsPanel::btnLeftHanded),
                                      engine::field("btnEditHud", &ControlsPanel::btnEditHud),
                                      engine::field("btnResetHud", &ControlsPanel::btnResetHud),
                                      engine::field("btnDone", &ControlsPanel::btnDone),
                                      engine::field("btnEditDone", &ControlsPanel::btnEditDone),
                                      engine::field("imgAutoFire", &ControlsPanel::imgAutoFire),
                                      engine::field("imgAimAssist", &ControlsPanel::imgAimAssist),
                                      engine::field("imgLeftHanded", &ControlsPanel::imgLeftHanded),
                                      engine::field("AssistSlider", &ControlsPanel::AssistSlider),
                                      engine::field("AimSensitivitySlider", &ControlsPanel::AimSensitivitySlider),
                                      engine::field("SizeSlider", &ControlsPanel::SizeSlider),
                                      engine::field("FadeSlider", &ControlsPanel::FadeSlider),
                                      engine::field("legend", &ControlsPanel::legend),
                                      engine::field("txtSelected", &ControlsPanel::txtSelected),
                                      engine::field("imgSelected", &ControlsPanel::imgSelected)));

    void OnCreate() override;
    void Show() override;
    void Hide() override;
    void Update() override;
    // Keeps the frame around the picked control as it moves and grows.
    void LateUpdate() override;
    // Shows the options; back runs when they close.
    void Open(std::function<void()> back);

    void OnBtnEditHudClick();
    void OnBtnEditDoneClick();
    void OnBtnDoneClick();

    // The editor's surface over the controls: picks and drags them.
    void OnPointerDown(const engine::PointerEventData& event) override;
    void OnDrag(const engine::PointerEventData& event) override;

    std::optional<std::size_t> selected() const { return selected_; }

private:
    void ShowToggles() const;
    void Select(std::optional<std::size_t> control);
    std::optional<std::size_t> selected_;
    std::function<void()> back_;
    // The key that opened a panel must not close it in the same frame.
    std::uint64_t shownFrame_ = 0;
};

}  // namespace tf
