#pragma once

#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "ui/PanelBase.h"

#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace tf {

// The cross-promotion popup of the menu: one of the maker's other games, picked at random,
// with its pictures and a button to its store page. It is offered at most four times per run.
class PopuPanel final : public PanelBase<PopuPanel> {
public:
    engine::Handle<engine::Button> btnGame3;
    engine::Handle<engine::Button> btnClose;
    engine::Handle<engine::Image> imgIcon3;
    engine::Handle<engine::Image> imgXc3;
    // One pair of pictures per promoted game; their number fixes the range of index.
    std::vector<std::shared_ptr<engine::Texture>> icons;
    std::vector<std::shared_ptr<engine::Texture>> xcs;
    // The store packages of the promoted games, by index.
    std::vector<std::string> packages{"com.ridgecall.feb.quorvik", "com.stonegate.feb.quorvik",
                                      "com.emberline.feb.quorvik"};
    int index = 0;

    // Shown this many times in a run, the popup no longer shows.
    static constexpr int kMaxShowsPerRun = 4;

    void OnCreate() override;
    void Show() override;

    static constexpr auto fields = std::tuple_cat(
        panelFields,
        engine::authored(engine::field("btnGame3", &PopuPanel::btnGame3),
                         engine::field("btnClose", &PopuPanel::btnClose),
                         engine::field("imgIcon3", &PopuPanel::imgIcon3), engine::field("imgXc3", &PopuPanel::imgXc3),
                         engine::field("icons", &PopuPanel::icons), engine::field("xcs", &PopuPanel::xcs),
                         engine::field("packages", &PopuPanel::packages)));

private:
    void OnBtnGame3Click();
    void OnBtnCloseClick();
};

}  // namespace tf
