#pragma once

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "ui/PanelBase.h"

#include <tuple>

namespace tf {

// The battle's pause panel: sound, music and look sensitivity, resume, restart and back to the
// menu, the controls in use and the way to the control options. The edited sensitivity is stored when the panel closes
// in any of its ways.
class PausePanel final : public PanelBase<PausePanel> {
public:
    // The slider's whole travel covers sensitivities 0 to this.
    static constexpr float kSliderScale = 0.2f;

    engine::Handle<engine::Button> btnSound, btnMusic, btnMenu, btnReplay, btnResume, btnGame1, btnGame2, btnControls;
    // The keys or pad buttons in use, one action a line.
    engine::Handle<engine::Text> txtControls;
    engine::Handle<engine::Image> imgSound, imgMusic;
    engine::Handle<engine::Slider> SensitivitySlider;
    float sensitivity = 0;

    static constexpr auto fields = std::tuple_cat(
        panelFields,
        engine::authored(
            engine::field("btnSound", &PausePanel::btnSound), engine::field("btnMusic", &PausePanel::btnMusic),
            engine::field("btnMenu", &PausePanel::btnMenu), engine::field("btnReplay", &PausePanel::btnReplay),
            engine::field("btnResume", &PausePanel::btnResume), engine::field("btnGame1", &PausePanel::btnGame1),
            engine::field("btnGame2", &PausePanel::btnGame2), engine::field("imgSound", &PausePanel::imgSound),
            engine::field("imgMusic", &PausePanel::imgMusic),
            engine::field("SensitivitySlider", &PausePanel::SensitivitySlider),
            engine::field("btnControls", &PausePanel::btnControls),
            engine::field("txtControls", &PausePanel::txtControls)));

    void OnCreate() override;
    void Show() override;
    void Hide() override;

    void OnBtnResumeClick();
    void OnBtnReplayClick();
    void OnBtnMenuClick();
    // Leaves this panel for the control options, which come back to it.
    void OnBtnControlsClick();

private:
    void StoreSensitivity() const;
};

}  // namespace tf
