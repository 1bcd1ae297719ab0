/*
 * Runs the battle's HUD: it passes pause and medikit taps to the match and shows hits, damage
 * numbers, kill counts, progress, the health pulse and wave announcements. The timed effects are
 * coroutines that advance by the frame's delta time. Several of them read their state from
 * members, so a later call can restart or stop the one already running instead of starting a
 * second. Objects can go away while a coroutine waits, which is why handles are tested again after
 * a wait. Start has to record the labels' resting places before any effect moves them. The wave
 * announcement also drives play: the end of its slide tells the match to spawn.
 */
#include "ui/GamePanel.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/math/Colors.h"
#include "engine/math/Mathf.h"
#include "engine/math/Rotation.h"
#include "engine/math/Vectors.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "player/MoveController.h"
#include "services/GameManager.h"
#include "ui/DesktopControls.h"

#include <fmt/format.h>

#include <cmath>

namespace tf {
namespace {

constexpr float kHitArrowTime = 2;
constexpr float kHeadShotTime = 1;
// The flash over the screen's edges: a pulse that starts strong and is gone in a moment.
constexpr engine::Color kHitFlash{1, 0, 0, 0.85f};
constexpr engine::Color kHeadShotFlash{1, 1, 1, 0.6f};
constexpr float kHitFlashFade = 0.5f;
constexpr float kHeadShotFlashFade = 0.6f;
// Progress per second: each of the two phases of a damage number takes 1 / 5 = 0.2 seconds.
constexpr float kDamageRate = 5;
constexpr float kWaveSlide = 854;

}  // namespace

void GamePanel::OnCreate() {
    PanelBase::OnCreate();
    // The callbacks hold a handle and test it, so a click that arrives after the panel is gone
    // does nothing.
    engine::Handle<GamePanel> self(this);
    if (btnPause)
        RegisterBtn(btnPause, RegisterNull([self] {
                        if (self) self->OnBtnPauseClick();
                    }));
    if (btnMedikit)
        RegisterBtn(btnMedikit, RegisterNull([self] {
                        if (self) self->OnBtnMedikitClick();
                    }));
}

void GamePanel::Start() {
    // The first label's place serves as the starting point for every damage number, whichever
    // label shows it.
    if (!txtDamages.empty() && txtDamages[0]) txtDamageFromPos = txtDamages[0]->transform().localPosition();
    txtDamageToScale = {2, 2, 2};
    if (txtWave) waveStart_ = txtWave->transform().localPosition();
}

void GamePanel::OnBtnPauseClick() {
    if (!match) return;
    engine::Handle<GamePanel> self(this);
    // The pause panel is opened from the callback, not directly, and the callback tests the handle
    // in case this panel has gone by the time it runs.
    GameManager::GamePause([self] {
        if (self) self->ShowPausePanel();
    });
    match->GamePause();
}

void GamePanel::ShowPausePanel() {
    // The clock stops only if the match reports that the panel was shown. DesktopControls sees the
    // zero time scale and gives the mouse back.
    if (match && match->ShowPausePanel()) engine::Time::SetTimeScale(0);
}

void GamePanel::OnBtnMedikitClick() {
    if (match) match->PlayerUesMedikit();
}

void GamePanel::Hit(engine::Vector3 dir) {
    // The attacker's direction as the player faces: ahead points up the screen.
    engine::Vector3 v = dir;
    if (MoveController* body = MoveController::Instance.Get()) v = body->transform().InverseTransformDirection(dir);
    // A direction with no horizontal part has no angle to show, so the arrow keeps its last one.
    if (HitDir && (v.x != 0 || v.z != 0)) {
        // x comes first so that the angle is measured from straight ahead: (0, 0, 1) gives 0, (1,
        // 0, 0) on the right gives 90, and (0, 0, -1) behind gives 180 degrees.
        const float clockwise = std::atan2(v.x, v.z) * engine::Rad2Deg;
        HitDir->transform().SetLocalRotation(engine::AngleAxis(clockwise, engine::kForward));
    }
    Flash(kHitFlash, kHitFlashFade);
    DesktopControls::RumbleForHit();
    // While the arrow is up, a new hit only turns it; the two seconds still count from the hit
    // that brought it up.
    if (HitDir && !HitDir->activeSelf()) StartCoroutine(HitArrow());
}

engine::Routine GamePanel::HitArrow() {
    float t = 0;
    HitDir->SetActive(true);
    while (t < kHitArrowTime) {
        t += engine::Time::deltaTime();
        co_await engine::NextFrame{};
    }
    if (HitDir) HitDir->SetActive(false);
}

// A flash during another one takes over its colour and length and starts the age again, and the
// running coroutine carries on with the new values. The colour is set here because FlashFade waits
// a frame before it first writes one.
void GamePanel::Flash(engine::Color color, float fade) {
    flashColor_ = color;
    flashFade_ = fade;
    flashAge_ = 0;
    if (imgHit) imgHit->color = color;
    if (!flashing_) StartCoroutine(FlashFade());
}

engine::Routine GamePanel::FlashFade() {
    flashing_ = true;
    while (flashAge_ < flashFade_) {
        co_await engine::NextFrame{};
        flashAge_ += engine::Time::deltaTime();
        // Halfway through the hit flash, at 0.25 of 0.5 seconds, left is 0.5 and the alpha is 0.85
        // * 0.25, about 0.21. The clamp makes the last step end at exactly 0, so no tint stays on
        // the screen.
        const float left = 1 - engine::Clamp01(flashAge_ / flashFade_);
        engine::Color c = flashColor_;
        // Eases out: most of the pulse is in its first moments.
        c.a *= left * left;
        if (imgHit) imgHit->color = c;
    }
    flashing_ = false;
}

void GamePanel::HeadShoot() {
    if (!imgHeadShoot) return;
    if (imgHeadShoot->gameObject().activeSelf()) {
        // A head shot while the banner is up restarts its second and does not flash again, as the
        // flash belongs to the banner's start.
        showHeadtime = 0;
        return;
    }
    StartCoroutine(HeadShootBanner());
}

engine::Routine GamePanel::HeadShootBanner() {
    showHeadtime = 0;
    Flash(kHeadShotFlash, kHeadShotFlashFade);
    imgHeadShoot->gameObject().SetActive(true);
    while (showHeadtime < kHeadShotTime) {
        showHeadtime += engine::Time::deltaTime();
        co_await engine::NextFrame{};
    }
    if (imgHeadShoot) imgHeadShoot->gameObject().SetActive(false);
}

void GamePanel::ShowDamage(float damage) {
    if (txtDamages.empty()) return;
    engine::Handle<engine::Text> label;
    // A hidden label is free. Only when none is free does index choose one, going round the list
    // so that the same label isn't taken each time.
    for (auto& t : txtDamages)
        if (t && !t->gameObject().activeSelf()) {
            label = t;
            break;
        }
    if (!label) {
        label = txtDamages[static_cast<std::size_t>(index)];
        index = (index + 1) % static_cast<int>(txtDamages.size());
    }
    // The loop above skips empty slots, but the choice by index can land on one.
    if (!label) return;
    // Drops trailing zeros: 30 shows as "-30" and 12.5 as "-12.5".
    label->text = fmt::format("-{:.7g}", damage);
    StartCoroutine(FloatDamage(label));
}

engine::Routine GamePanel::FloatDamage(engine::Handle<engine::Text> label) {
    // This reference is good only as long as the label exists, so each wait below is followed by a
    // check that leaves before t is used again.
    engine::Transform& t = label->transform();
    label->gameObject().SetActive(true);
    engine::Color c = label->color;
    // The last float left this label's alpha at 0; without this the number would rise unseen.
    c.a = 1;
    label->color = c;
    // Canvas units run y down: the number rises by lowering its y.
    const engine::Vector3 goal{engine::Random::Value() > 0.5f ? 20.0f : -20.0f, -50.0f, 0.0f};
    const engine::Vector3 one{1, 1, 1};
    float f = 0;
    while (f < 1) {
        f += engine::Time::deltaTime() * kDamageRate;
        t.SetLocalPosition(engine::Lerp(txtDamageFromPos, goal, f));
        t.SetLocalScale(engine::Lerp(one, txtDamageToScale, f));
        co_await engine::NextFrame{};
        if (!label) co_return;
    }
    f = 0;
    // The second phase starts from where the first really ended, so there is no jump. The number
    // moves on to the same side, from 20 to 40 or -20 to -40, while it sinks back to y 0, shrinks
    // and fades.
    const engine::Vector3 start = t.localPosition();
    const engine::Vector3 settle{goal.x > 0 ? 40.0f : -40.0f, 0.0f, start.z};
    engine::Color faded = c;
    faded.a = 0;
    while (f < 1) {
        f += engine::Time::deltaTime() * kDamageRate;
        t.SetLocalPosition(engine::Lerp(start, settle, f));
        t.SetLocalScale(engine::Lerp(txtDamageToScale, one, f));
        label->color = engine::Lerp(c, faded, f);
        co_await engine::NextFrame{};
        if (!label) co_return;
    }
    label->gameObject().SetActive(false);
}

void GamePanel::TeamInit(int teamNums) {
    if (imgTeamKilledInfo) imgTeamKilledInfo->gameObject().SetActive(true);
    if (imgKilled) imgKilled->gameObject().SetActive(false);
    if (txtTeamTargetNum) txtTeamTargetNum->text = std::to_string(teamNums);
    if (txtTeam1Killed) txtTeam1Killed->text = "0";
    if (txtTeam2Killed) txtTeam2Killed->text = "0";
}

// For a count with no target: the kills read "0", where OtherInit shows them against a goal, as in
// "0/20".
void GamePanel::LifeInit() {
    if (imgTeamKilledInfo) imgTeamKilledInfo->gameObject().SetActive(false);
    if (imgKilled) imgKilled->gameObject().SetActive(true);
    if (txtKilled) txtKilled->text = "0";
    if (txtTime) txtTime->text = "00:00";
}

void GamePanel::OtherInit(int targetNum) {
    if (imgTeamKilledInfo) imgTeamKilledInfo->gameObject().SetActive(false);
    if (imgKilled) imgKilled->gameObject().SetActive(true);
    if (txtKilled) txtKilled->text = "0/" + std::to_string(targetNum);
    if (txtTime) txtTime->text = "00:00";
}

// Takes a percentage, unlike UpdateTeamProgress, which takes a fraction: 45 here and 0.45 there
// both fill 0.45 and read "45%".
void GamePanel::UpdateBombProgress(float pro) {
    if (imgBombProgress) imgBombProgress->fillAmount = pro * 0.01f;
    if (txtBombProgress) txtBombProgress->text = fmt::format("{}%", std::lround(pro));
}

void GamePanel::UpdateTeamProgress(float pro) {
    if (imgTeamProgress) imgTeamProgress->fillAmount = pro;
    if (txtTeamProgress) txtTeamProgress->text = fmt::format("{}%", std::lround(pro * 100));
}

// The image's parent is scaled, so everything under it pulses along with the health image.
engine::Object* GamePanel::HpPulseTarget() const { return imgHp ? imgHp->gameObject().parent() : nullptr; }

// Switching off only clears the flag, and the coroutine ends itself at its next step. Switched on
// again before that, the same coroutine goes on and no second one starts.
void GamePanel::HPBar(bool b) {
    startChange = b;
    if (b && !pulseEngine) StartCoroutine(HpPulse());
}

engine::Routine GamePanel::HpPulse() {
    pulseEngine = true;
    for (;;) {
        if (!startChange) {
            pulseEngine = false;
            co_return;
        }
        engine::Object* bar = HpPulseTarget();
        // At 2 per second, each swelling or shrinking takes half a second.
        time += 2 * engine::Time::deltaTime();
        if (time >= 1) {
            time = 0;
            // Any target other than tempBig turns into tempBig, so the two sizes alternate from
            // the first change on. The scale of the moment becomes the new start, which keeps the
            // turn smooth.
            target = target != tempBig ? tempBig : tempSmall;
            if (bar) curret = bar->transform().localScale();
        }
        if (bar) bar->transform().SetLocalScale(engine::Lerp(curret, target, time));
        co_await engine::NextFrame{};
    }
}

void GamePanel::MoveTextWave(int waveIndex) {
    if (!txtWave) return;
    txtWave->text = "WAVE " + std::to_string(waveIndex);
    // Each announcement starts from the label's authored place, shown.
    txtWave->transform().SetLocalPosition(waveStart_);
    txtWave->gameObject().SetActive(true);
    StartCoroutine(WaveSlide());
}

engine::Routine GamePanel::WaveSlide() {
    engine::Handle<engine::Text> label = txtWave;
    const engine::Vector3 from = label->transform().localPosition();
    const engine::Vector3 to = from + engine::Vector3(kWaveSlide, 0, 0);
    float t = 0;
    for (;;) {
        // Half the distance per second: the label covers its 854 units in two seconds.
        t += engine::Time::deltaTime() * 0.5f;
        label->transform().SetLocalPosition(engine::Lerp(from, to, t));
        // Tested after the move, so the label gets its end position before the loop is left.
        if (t >= 1) break;
        co_await engine::NextFrame{};
        if (!label) co_return;
    }
    label->gameObject().SetActive(false);
    // Spawning waits for the slide to finish. If the label goes away on the way, the coroutine has
    // already returned and this call isn't made.
    if (match) match->PlayingSpawn();
}

}  // namespace tf
