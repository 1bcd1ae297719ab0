/*
 * Edits the sound, music, sensitivity and quality settings held by SetProxy and mirrors them in
 * the window's widgets. OnCreate wires the buttons and the slider, and Show loads the stored
 * values into them. The slider only changes the local sensitivity field, which is written back
 * when the player closes the window or goes on to the control options, while a quality preset is
 * stored at the click.
 */
#include "ui/SetPanel.h"

#include "core/Set.h"
#include "engine/render/QualitySettings.h"
#include "ui/ControlsPanel.h"
#include "ui/MenuWidgets.h"
#include "ui/SoundToggles.h"

namespace tf {

void SetPanel::OnCreate() {
    PanelBase::OnCreate();
    RegisterBtn(btnSetClose, RegisterNull([this] { OnBtnSetCloseClick(); }));
    RegisterBtn(btnSound, RegisterNull([this] { ToggleSound(imgSound.Get()); }));
    RegisterBtn(btnMusic, RegisterNull([this] { ToggleMusic(imgMusic.Get()); }));
    if (btnControls) RegisterBtn(btnControls, RegisterNull([this] { OnBtnControlsClick(); }));
    for (std::size_t i = 0; i < btnQualities.size(); ++i)
        RegisterBtn(btnQualities[i], RegisterNum([this](int level) { ChooseQuality(level); }), static_cast<int>(i));
    // The slider holds a share of kMaxSensitivity, so a value of 0.5 means half the maximum; Show
    // divides by the same constant to place the knob.
    if (SensitivitySlider)
        SensitivitySlider->onValueChanged.AddListener(
            [this](float value) { sensitivity = value * Set::kMaxSensitivity; });
}

void SetPanel::Show() {
    PanelBase::Show();
    const SetProxy* set = SetProxy::Instance;
    if (!set) return;
    sensitivity = set->Sensitivity();
    if (SensitivitySlider) SensitivitySlider->SetValueWithoutNotify(sensitivity / Set::kMaxSensitivity);
    SetShown(imgSound, !set->SoundMute());
    SetShown(imgMusic, !set->MusicMute());
    ShowQuality();
}

void SetPanel::Hide() { PanelBase::Hide(); }

void SetPanel::OnBtnSetCloseClick() {
    PlayClick();
    if (SetProxy::Instance) SetProxy::Instance->Sensitivity(sensitivity);
    Hide();
}

void SetPanel::OnBtnControlsClick() {
    PlayClick();
    ControlsPanel* options = ControlsPanel::Instance.Get();
    if (!options) return;
    // Stored first: the aiming sensitivity follows it until set apart, and this window shows
    // it again on the way back.
    if (SetProxy::Instance) SetProxy::Instance->Sensitivity(sensitivity);
    Hide();
    // The panel is looked up again when the options close instead of capturing this, so a panel
    // that is gone by then is skipped.
    options->Open([] {
        if (SetPanel* settings = Instance.Get()) settings->Show();
    });
}

void SetPanel::ChooseQuality(int level) {
    PlayClick();
    if (level < 0 || level > static_cast<int>(engine::QualityLevel::High)) return;
    if (SetProxy::Instance)
        SetProxy::Instance->Quality(
            std::string(engine::QualitySettings::NameOf(static_cast<engine::QualityLevel>(level))));
    ShowQuality();
}

void SetPanel::ShowQuality() {
    const auto level = static_cast<std::size_t>(engine::QualitySettings::level());
    // The preset's number doubles as the button index; with fewer buttons than presets the frame
    // stays where it was.
    if (level < btnQualities.size()) MoveOnto(imgCurrentQuality, btnQualities[level]);
    const auto rows = engine::QualitySettings::Describe(engine::QualitySettings::current());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (i < txtQualityLabels.size()) SetLabel(txtQualityLabels[i], rows[i].first);
        if (i < txtQualityValues.size()) SetLabel(txtQualityValues[i], rows[i].second);
    }
}

}  // namespace tf
