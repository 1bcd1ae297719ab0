#pragma once

#include "engine/ui/Button.h"
#include "ui/PanelBase.h"

#include <string>
#include <tuple>

namespace tf {

// The title screen, shown whenever the menu scene starts; on its first frame it builds the
// weapon panel's list, starts the music and puts the game in the menu state. Coming back
// from a battle it hands over to the weapon panel at once.
class StartPanel final : public PanelBase<StartPanel> {
public:
    engine::Handle<engine::Button> btnPlay, btnOpenWeb, btnMore, btnGame1, btnGame2, btnExit;
    // The makers' web page, opened by btnOpenWeb.
    std::string webPage;

    static constexpr auto fields = std::tuple_cat(
        panelFields,
        engine::authored(
            engine::field("btnPlay", &StartPanel::btnPlay), engine::field("btnOpenWeb", &StartPanel::btnOpenWeb),
            engine::field("btnMore", &StartPanel::btnMore), engine::field("btnGame1", &StartPanel::btnGame1),
            engine::field("btnGame2", &StartPanel::btnGame2), engine::field("btnExit", &StartPanel::btnExit),
            engine::field("webPage", &StartPanel::webPage)));

    void OnCreate() override;
    void Start() override;

    void OnBtnPlayClick();
    void OnBtnOpenWebClick();
    void OnBtnExitClick();

private:
    void BuildWeaponList();
};

}  // namespace tf
