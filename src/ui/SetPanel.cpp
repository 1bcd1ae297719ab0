#include "ui/SetPanel.h"

#include "core/Set.h"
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
    options->Open([] {
        if (SetPanel* settings = Instance.Get()) settings->Show();
    });
}

}  // namespace tf
