#pragma once

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/PanelBase.h"

#include <tuple>

namespace tf {

// Two boxes in one window: "MORE" offers the maker's two other games, "QUIT" asks before the
// application closes.
class SharePanel final : public PanelBase<SharePanel> {
public:
    engine::Handle<engine::Button> btnClose, btnYes, btnNo, btnGame1, btnGame2;
    engine::Handle<engine::Text> txtTitle;

    static constexpr auto fields = std::tuple_cat(
        panelFields,
        engine::authored(engine::field("btnClose", &SharePanel::btnClose), engine::field("btnYes", &SharePanel::btnYes),
                         engine::field("btnNo", &SharePanel::btnNo), engine::field("btnGame1", &SharePanel::btnGame1),
                         engine::field("btnGame2", &SharePanel::btnGame2),
                         engine::field("txtTitle", &SharePanel::txtTitle)));

    using PanelBase::Show;
    // 1: the "MORE" box; anything else: the "QUIT" box with Yes and No.
    void Show(int isShare);
    void OnCreate() override;

    void OnBtnYesClick();
};

}  // namespace tf
