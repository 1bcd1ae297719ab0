#pragma once

#include "engine/core/Fields.h"
#include "engine/math/Types.h"
#include "ui/PanelBase.h"

#include <vector>

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace tf {

// What the HUD asks of the running match; the match framework implements it and sets
// GamePanel::match when the battle starts.
class IMatchHud {
public:
    virtual ~IMatchHud() = default;
    // Leaves the battle running with the controls hidden until the pause panel shows.
    virtual void GamePause() = 0;
    // Shows the pause panel; false when this battle has none (time then keeps running).
    virtual bool ShowPausePanel() = 0;
    virtual void PlayerUesMedikit() = 0;
    // Spawns the next wave after its announcement.
    virtual void PlayingSpawn() = 0;
};

// The battle screen's head-up display: health bar, medikit and pause buttons, kill counter
// and clock, team score board, progress bars, wave announcement, hit-direction arrow with
// its red flash, head-shot banner and floating damage numbers.
class GamePanel final : public PanelBase<GamePanel> {
public:
    static inline IMatchHud* match = nullptr;

    engine::Handle<engine::Object> HitDir;
    engine::Handle<engine::Button> btnPause, btnMedikit;
    engine::Handle<engine::Image> imgKilled, imgHp, imgHit, imgHeadShoot, imgTeamKilledInfo, imgBombProgress,
        imgTeamProgress;
    engine::Handle<engine::Text> txtTime, txtKilled, txtMedikit, txtBombProgress, txtTeamProgress, txtTeamTargetNum,
        txtTeam1Killed, txtTeam2Killed, txtWave;
    std::vector<engine::Handle<engine::Text>> txtDamages;
    engine::Vector3 txtDamageFromPos{0, 0, 0};
    engine::Vector3 txtDamageToScale{2, 2, 2};
    float showHeadtime = 0;
    engine::Vector3 tempBig{1.02f, 1.02f, 1.02f};
    engine::Vector3 tempSmall{0.95f, 0.95f, 0.95f};
    engine::Vector3 target{1.02f, 1.02f, 1.02f};
    engine::Vector3 curret{0.95f, 0.95f, 0.95f};
    float time = 0;
    bool startChange = false;
    // The pulse routine is running (named so as not to hide the engine namespace).
    bool pulseEngine = false;
    int index = 0;

    static constexpr auto fields = std::tuple_cat(
        panelFields,
        engine::authored(
            engine::field("HitDir", &GamePanel::HitDir), engine::field("btnPause", &GamePanel::btnPause),
            engine::field("btnMedikit", &GamePanel::btnMedikit), engine::field("imgKilled", &GamePanel::imgKilled),
            engine::field("imgHp", &GamePanel::imgHp), engine::field("imgHit", &GamePanel::imgHit),
            engine::field("imgHeadShoot", &GamePanel::imgHeadShoot),
            engine::field("imgTeamKilledInfo", &GamePanel::imgTeamKilledInfo),
            engine::field("imgBombProgress", &GamePanel::imgBombProgress),
            engine::field("imgTeamProgress", &GamePanel::imgTeamProgress),
            engine::field("txtTime", &GamePanel::txtTime), engine::field("txtKilled", &GamePanel::txtKilled),
            engine::field("txtMedikit", &GamePanel::txtMedikit),
            engine::field("txtBombProgress", &GamePanel::txtBombProgress),
            engine::field("txtTeamProgress", &GamePanel::txtTeamProgress),
            engine::field("txtTeamTargetNum", &GamePanel::txtTeamTargetNum),
            engine::field("txtTeam1Killed", &GamePanel::txtTeam1Killed),
            engine::field("txtTeam2Killed", &GamePanel::txtTeam2Killed), engine::field("txtWave", &GamePanel::txtWave),
            engine::field("txtDamages", &GamePanel::txtDamages)));

    void OnCreate() override;
    void Start() override;

    void OnBtnPauseClick();
    void ShowPausePanel();
    void OnBtnMedikitClick();
    void Hit(engine::Vector3 dir);
    void HeadShoot();
    void ShowDamage(float damage);
    void TeamInit(int teamNums);
    void LifeInit();
    void OtherInit(int targetNum);
    void UpdateBombProgress(float pro);
    void UpdateTeamProgress(float pro);
    void HPBar(bool b);
    void MoveTextWave(int waveIndex);

private:
    engine::Routine HitArrow();
    // Colours imgHit and fades it out to nothing over fade seconds; a new flash restarts it.
    void Flash(engine::Color color, float fade);
    engine::Routine FlashFade();
    engine::Routine HeadShootBanner();
    engine::Routine FloatDamage(engine::Handle<engine::Text> label);
    engine::Routine HpPulse();
    engine::Routine WaveSlide();
    engine::Object* HpPulseTarget() const;

    engine::Vector3 waveStart_{0, 0, 0};
    engine::Color flashColor_{1, 0, 0, 0};
    float flashFade_ = 1;
    float flashAge_ = 0;
    bool flashing_ = false;
};

}  // namespace tf
