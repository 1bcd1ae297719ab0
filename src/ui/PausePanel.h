#pragma once

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "ui/ControlsLegend.h"
#include "ui/PanelBase.h"

#include <cstdint>
#include <tuple>

namespace tf {

// The battle's pause panel: sound, music and look sensitivity, resume, restart and back to the
// menu, the controls in use and the way to the control options. The edited sensitivity is
// stored when the panel closes in any of its ways. Esc or the pad's Start resumes, as the
// button does.
class PausePanel final : public PanelBase<PausePanel> {
public:
    engine::Handle<engine::Button> btnSound, btnMusic, btnMenu, btnReplay, btnResume, btnGame1, btnGame2, btnControls;
    // The keys or pad buttons in use.
    engine::Handle<ControlsLegend> legend;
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
            engine::field("btnControls", &PausePanel::btnControls), engine::field("legend", &PausePanel::legend)));

    void OnCreate() override;
    void Show() override;
    void Hide() override;
    void Update() override;

    void OnBtnResumeClick();
    void OnBtnReplayClick();
    void OnBtnMenuClick();
    // Leaves this panel for the control options, which come back to it.
    void OnBtnControlsClick();

private:
    void StoreSensitivity() const;
    // The key that paused the battle must not resume it in the same frame.
    std::uint64_t shownFrame_ = 0;
};

}  // namespace tf
