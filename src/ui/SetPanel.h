#pragma once

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "ui/PanelBase.h"

#include <tuple>
#include <vector>

namespace tf {

// The menu's settings window: sound, music and look sensitivity, the way to the control
// options, and the graphics quality (a preset, low to high, and the switches it sets, as rows
// of label and value). The edited sensitivity is stored when the window closes; a preset at once.
class SetPanel final : public PanelBase<SetPanel> {
public:
    engine::Handle<engine::Button> btnSound, btnMusic, btnSetClose, btnControls;
    engine::Handle<engine::Image> imgSound, imgMusic;
    engine::Handle<engine::Slider> SensitivitySlider;
    float sensitivity = 0;
    // Graphics: one button a preset in order low, medium, high; the frame on the chosen one.
    std::vector<engine::Handle<engine::Button>> btnQualities;
    engine::Handle<engine::Image> imgCurrentQuality;
    std::vector<engine::Handle<engine::Text>> txtQualityLabels, txtQualityValues;

    static constexpr auto fields = std::tuple_cat(
        panelFields,
        engine::authored(engine::field("btnSound", &SetPanel::btnSound), engine::field("btnMusic", &SetPanel::btnMusic),
                         engine::field("btnSetClose", &SetPanel::btnSetClose),
                         engine::field("imgSound", &SetPanel::imgSound), engine::field("imgMusic", &SetPanel::imgMusic),
                         engine::field("SensitivitySlider", &SetPanel::SensitivitySlider),
                         engine::field("btnControls", &SetPanel::btnControls),
                         engine::field("btnQualities", &SetPanel::btnQualities),
                         engine::field("imgCurrentQuality", &SetPanel::imgCurrentQuality),
                         engine::field("txtQualityLabels", &SetPanel::txtQualityLabels),
                         engine::field("txtQualityValues", &SetPanel::txtQualityValues)));

    void OnCreate() override;
    void Show() override;
    void Hide() override;

    void OnBtnSetCloseClick();
    // Leaves this window for the control options, which come back to it.
    void OnBtnControlsClick();
    // Stores the preset (0 low, 1 medium, 2 high) and shows its switches.
    void ChooseQuality(int level);

private:
    void ShowQuality();
};

}  // namespace tf
