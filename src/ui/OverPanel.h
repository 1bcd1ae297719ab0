#pragma once

#include "core/OverArgs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/PanelBase.h"

#include <tuple>

namespace tf {

// The result of a match: the result box with kills, head hits, time and reward; after a loss
// first the offer to revive for a rewarded video (unless the clock has run out); after the
// first two wins the rating prompt. The reward is paid once per result: at once for a win or
// a time-out, on declining the revive for any other loss.
class OverPanel final : public PanelBase<OverPanel> {
public:
    // Wins after which the rating prompt no longer shows.
    static constexpr int kRatePromptWins = 2;

    engine::Handle<engine::Button> btnReplay, btnMenu, btnNext, btnClose, btnRate, btnGame1, btnGame2, btnCancle,
        btnFree;
    engine::Handle<engine::Text> txtTitle, txtKilled, txtKilledCoins, txtHeadShoots, txtHeadShootsCoins, txtTime,
        txtReward;
    engine::Handle<engine::Image> imgOver, imgAdsContinue, imgRate;

    static constexpr auto fields = std::tuple_cat(
        panelFields,
        engine::authored(
            engine::field("btnReplay", &OverPanel::btnReplay), engine::field("btnMenu", &OverPanel::btnMenu),
            engine::field("btnNext", &OverPanel::btnNext), engine::field("btnClose", &OverPanel::btnClose),
            engine::field("btnRate", &OverPanel::btnRate), engine::field("btnGame1", &OverPanel::btnGame1),
            engine::field("btnGame2", &OverPanel::btnGame2), engine::field("btnCancle", &OverPanel::btnCancle),
            engine::field("btnFree", &OverPanel::btnFree), engine::field("txtTitle", &OverPanel::txtTitle),
            engine::field("txtKilled", &OverPanel::txtKilled),
            engine::field("txtKilledCoins", &OverPanel::txtKilledCoins),
            engine::field("txtHeadShoots", &OverPanel::txtHeadShoots),
            engine::field("txtHeadShootsCoins", &OverPanel::txtHeadShootsCoins),
            engine::field("txtTime", &OverPanel::txtTime), engine::field("txtReward", &OverPanel::txtReward),
            engine::field("imgOver", &OverPanel::imgOver), engine::field("imgAdsContinue", &OverPanel::imgAdsContinue),
            engine::field("imgRate", &OverPanel::imgRate)));

    void OnCreate() override;
    void ShowOverPanel(const OverArgs& oa);

    void OnBtnNextClick();
    void OnBtnMenuClick();
    void OnBtnCancleClick();
    void OnBtnFreeClick();
    void OnBtnRateClick();
    void OnBtnCloseClick();

private:
    static void GrantReward();
    static bool ClockRanOut();
};

}  // namespace tf
