#include "ui/SetPanel.h"

#include "core/Set.h"
#include "ui/MenuWidgets.h"
#include "ui/SoundToggles.h"

namespace tf {

void SetPanel::OnCreate() {
    PanelBase::OnCreate();
    RegisterBtn(btnSetClose, RegisterNull([this] { OnBtnSetCloseClick(); }));
    RegisterBtn(btnSound, RegisterNull([this] { ToggleSound(imgSound.Get()); }));
    RegisterBtn(btnMusic, RegisterNull([this] { ToggleMusic(imgMusic.Get()); }));
    if (SensitivitySlider)
        SensitivitySlider->onValueChanged.AddListener([this](float value) { sensitivity = value * kSliderScale; });
}

void SetPanel::Show() {
    PanelBase::Show();
    const SetProxy* set = SetProxy::Instance;
    if (!set) return;
    sensitivity = set->Sensitivity();
    if (SensitivitySlider) SensitivitySlider->SetValueWithoutNotify(sensitivity / kSliderScale);
    SetShown(imgSound, !set->SoundMute());
    SetShown(imgMusic, !set->MusicMute());
}

void SetPanel::Hide() { PanelBase::Hide(); }

void SetPanel::OnBtnSetCloseClick() {
    PlayClick();
    if (SetProxy::Instance) SetProxy::Instance->Sensitivity(sensitivity);
    Hide();
}

}  // namespace tf
