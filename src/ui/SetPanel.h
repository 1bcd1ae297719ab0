#pragma once

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "ui/PanelBase.h"

#include <tuple>

namespace tf {

// The menu's settings window: sound, music and look sensitivity, and the way to the control
// options. The edited sensitivity is stored when the window closes.
class SetPanel final : public PanelBase<SetPanel> {
public:
    engine::Handle<engine::Button> btnSound, btnMusic, btnSetClose, btnControls;
    engine::Handle<engine::Image> imgSound, imgMusic;
    engine::Handle<engine::Slider> SensitivitySlider;
    float sensitivity = 0;

    static constexpr auto fields = std::tuple_cat(
        panelFields,
        engine::authored(engine::field("btnSound", &SetPanel::btnSound), engine::field("btnMusic", &SetPanel::btnMusic),
                         engine::field("btnSetClose", &SetPanel::btnSetClose),
                         engine::field("imgSound", &SetPanel::imgSound), engine::field("imgMusic", &SetPanel::imgMusic),
                         engine::field("SensitivitySlider", &SetPanel::SensitivitySlider),
                         engine::field("btnControls", &SetPanel::btnControls)));

    void OnCreate() override;
    void Show() override;
    void Hide() override;

    void OnBtnSetCloseClick();
    // Leaves this window for the control options, which come back to it.
    void OnBtnControlsClick();
};

}  // namespace tf
