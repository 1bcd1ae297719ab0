/*
 * Fills in the end-of-match panel and steers the player away from it. ShowOverPanel writes the
 * figures, then either shows the result box and pays at once, or holds the box back behind the
 * revive offer. In that second case OnBtnCancleClick pays and brings up the box. The click
 * handlers are bound in OnCreate, and the payment itself goes through GameMgr's game controller.
 */
#include "ui/OverPanel.h"

#include "core/GameMgr.h"
#include "core/Map.h"
#include "core/Set.h"
#include "engine/core/World.h"
#include "services/GameManager.h"
#include "ui/SoundToggles.h"
#include "world/AudioSourceManager.h"

#include <string>

namespace tf {
namespace {

void PlayClick() {
    if (AudioSourceManager* sounds = AudioSourceManager::Instance.Get()) sounds->PlayButtonSound("buttonClick");
}

void SetLabel(const engine::Handle<engine::Text>& label, const std::string& text) {
    if (label) label->text = text;
}

void Shown(const engine::Handle<engine::Image>& image, bool shown) {
    if (image) image->gameObject().SetActive(shown);
}

}  // namespace

// The base call comes first because it publishes Instance.
void OverPanel::OnCreate() {
    PanelBase::OnCreate();
    RegisterBtn(btnNext, RegisterNull([this] { OnBtnNextClick(); }));
    // Replay shares the handler of Next: both load whichever map MapProxy holds at the moment of
    // the click.
    RegisterBtn(btnReplay, RegisterNull([this] { OnBtnNextClick(); }));
    RegisterBtn(btnMenu, RegisterNull([this] { OnBtnMenuClick(); }));
    RegisterBtn(btnCancle, RegisterNull([this] { OnBtnCancleClick(); }));
    RegisterBtn(btnFree, RegisterNull([this] { OnBtnFreeClick(); }));
    RegisterBtn(btnRate, RegisterNull([this] { OnBtnRateClick(); }));
    RegisterBtn(btnClose, RegisterNull([this] { OnBtnCloseClick(); }));
    RegisterBtn(btnGame1, RegisterNum(OpenPromotedGame), 1);
    RegisterBtn(btnGame2, RegisterNum(OpenPromotedGame), 2);
}

void OverPanel::ShowOverPanel(const OverArgs& oa) {
    // Next responds only after a win; the button is dimmed rather than hidden, and is set again
    // for each result.
    if (btnNext) btnNext->interactable = oa.isWin;
    SetLabel(txtKilled, std::to_string(oa.killedNum));
    SetLabel(txtKilledCoins, std::to_string(oa.killedCoins));
    SetLabel(txtHeadShoots, std::to_string(oa.headShootNum));
    SetLabel(txtHeadShootsCoins, std::to_string(oa.headShootCoins));
    SetLabel(txtTime, std::to_string(oa.time));
    SetLabel(txtReward, std::to_string(oa.RewardCoins));
    if (oa.isWin) {
        SetLabel(txtTitle, "YOU WIN");
        // The stored count goes up with each prompt: at 0 and 1 the prompt shows and the count
        // becomes 1 and 2, and at 2 it stays away. Without a SetProxy there is no prompt.
        if (SetProxy* set = SetProxy::Instance; set && set->ShowRateNum() < kRatePromptWins) {
            Shown(imgRate, true);
            set->ShowRateNum(set->ShowRateNum() + 1);
        }
        Show();
        Shown(imgOver, true);
        Shown(imgAdsContinue, false);
        GrantReward();
    } else {
        SetLabel(txtTitle, "YOU LOSE");
        Show();
        // With the clock run out a revive would only end the match again: the result stands
        // and pays at once, as after a declined revive.
        const bool revivable = !ClockRanOut();
        Shown(imgOver, !revivable);
        Shown(imgAdsContinue, revivable);
        // A revivable loss is left unpaid here, since OnBtnCancleClick pays it; paying in both
        // places would reward one result twice.
        if (!revivable) GrantReward();
    }
}

// A missing manager or game controller counts as time left, so the revive is then offered.
bool OverPanel::ClockRanOut() {
    const GameMgr* mgr = GameMgr::Instance.Get();
    return mgr && mgr->gameControll && mgr->gameControll->ClockRanOut();
}

void OverPanel::GrantReward() {
    if (GameMgr* mgr = GameMgr::Instance.Get(); mgr && mgr->gameControll) mgr->gameControll->GetGameReward();
}

// Scenes are named after map ids, so map 3 loads the scene "3". With no current map only the click
// sounds.
void OverPanel::OnBtnNextClick() {
    PlayClick();
    if (MapProxy::Instance && MapProxy::Instance->currentMap)
        engine::World::Current().LoadScene(std::to_string(MapProxy::Instance->currentMap->Id()));
}

void OverPanel::OnBtnMenuClick() {
    PlayClick();
    engine::World::Current().LoadScene(0);
}

// Declining the revive turns the loss into a final result: it is paid and the result box takes the
// place of the offer.
void OverPanel::OnBtnCancleClick() {
    GrantReward();
    Shown(imgAdsContinue, false);
    Shown(imgOver, true);
}

void OverPanel::OnBtnFreeClick() { GameManager::GetFreeCoint(); }

void OverPanel::OnBtnRateClick() { GameManager::RateGame(); }

void OverPanel::OnBtnCloseClick() {
    Shown(imgRate, false);
    PlayClick();
}

}  // namespace tf
