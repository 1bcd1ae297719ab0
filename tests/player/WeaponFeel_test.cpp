/*
 * Checks how weapons look and handle on screen: muzzle flash, sniper scope and zoom, the scope
 * mask among the controls, and aiming across a weapon switch. WeaponFeelTest brings up the player
 * in the "range" scene and keeps the weapon manager, the first gun and the control panel.
 * SniperFeelTest builds on it with a profile that carries the sniper rifle. Switching takes
 * simulated time, so tests go through SwitchAndWait before they use the next weapon.
 */
#include "core/Weapon.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiHierarchy.h"
#include "engine/ui/UiSystem.h"
#include "player/MoveController.h"
#include "player/RifleScope.h"
#include "player/WeaponBehaviour.h"
#include "player/WeaponsManager.h"
#include "support/PlayerTestSupport.h"
#include "ui/GamePanel.h"
#include "ui/PlayControll.h"
#include "ui/TouchItem.h"
#include "ui/TouchRotate.h"

#include <algorithm>
#include <vector>

namespace tf::testing {
namespace {

// The comparisons are strict, so rectangles that merely share an edge do not overlap.
bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}

// The component's object must have a RectTransform, as the result is used without a check.
engine::Rect ScreenRect(const engine::Component& c) {
    return c.gameObject().GetComponent<engine::RectTransform>()->screenRect();
}

// The range's player with its first weapon drawn.
class WeaponFeelTest : public PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        ASSERT_TRUE(world->LoadSceneNow("range"));
        // The profile's second weapon is a sniper rifle when asked: the player spawns in the
        // first frame with what the profile carries.
        if (withSniper) WeaponProxy::Instance->Equip(*WeaponProxy::Instance->weaponDict.at(kSniper));
        Frames(1);
        Seconds(1);
        manager = WeaponsManager::Instance.Get();
        ASSERT_NE(manager, nullptr);
        gun = manager->CurrentWeapon();
        ASSERT_NE(gun, nullptr);
        panel = PlayControll::Instance.Get();
        ASSERT_NE(panel, nullptr);
    }
    // The old weapon is remembered before Switch, because CurrentWeapon already names the new one
    // afterwards. The wait covers hiding the old, drawing the new and a 0.1 second margin.
    void SwitchAndWait() {
        WeaponBehaviour* from = manager->CurrentWeapon();
        manager->Switch();
        WeaponBehaviour* to = manager->CurrentWeapon();
        Seconds(from->GetHideTime() + to->GetDrawTime() + 0.1f);
        ASSERT_TRUE(to->enabled());
    }
    // The look turn of a 10-pixel drag, as the touch area and the mouse give it.
    float LookStep() const { return TouchItem::Look({10, 0}, nullptr, nullptr).x; }

    static constexpr const char* kSniper = "M24";
    // Read during SetUp, so a derived fixture has to set it before calling the base version.
    bool withSniper = false;

    WeaponsManager* manager = nullptr;
    WeaponBehaviour* gun = nullptr;
    PlayControll* panel = nullptr;
};

// At any frame rate, every frame in which a round leaves the barrel draws the flash.
TEST_F(WeaponFeelTest, TheMuzzleFlashShowsInTheFrameOfEveryShot) {
    ASSERT_TRUE(gun->muzzleFlash && gun->muzzle);
    gun->fireRate = 0.05f;
    gun->magsRemaining = 500;
    for (float dt : {1.0f / 60, 1.0f / 15}) {
        SCOPED_TRACE(dt);
        // Refilled for each frame rate, with far more rounds than 30 frames can use in this check,
        // so no reload interrupts the firing.
        gun->currentAmmo = 200;
        TouchRotate::Instance->isShoot = true;
        int shots = 0;
        for (int frame = 0; frame < 30; ++frame) {
            const int before = gun->currentAmmo;
            Frames(1, dt);
            // A drop in ammo is the sign that a round was fired; frames without one make no demand
            // on the flash.
            if (gun->currentAmmo == before) continue;
            ++shots;
            EXPECT_TRUE(gun->muzzle->activeSelf()) << "frame " << frame;
        }
        TouchRotate::Instance->isShoot = false;
        // Guards against a run in which hardly any shot was fired and the flash check never
        // applied. The 30 frames last 0.5 seconds at 1/60 and 2 seconds at 1/15.
        EXPECT_GT(shots, 5);
        Seconds(0.2f);
        EXPECT_FALSE(gun->muzzle->activeSelf());
    }
}

class SniperFeelTest : public WeaponFeelTest {
protected:
    void SetUp() override {
        withSniper = true;
        WeaponFeelTest::SetUp();
    }
    WeaponBehaviour& DrawSniper() {
        // Switches only if the sniper is not already in hand, since another switch would put it
        // away.
        if (!manager->CurrentWeapon()->snipe) SwitchAndWait();
        WeaponBehaviour* sniper = manager->CurrentWeapon();
        EXPECT_EQ(sniper->weaponName, kSniper);
        return *sniper;
    }
};

TEST_F(SniperFeelTest, SniperKeepsItsScopeAtTheHipAndItsZoomSliderSetsTheViewThroughIt) {
    WeaponBehaviour& sniper = DrawSniper();
    RifleScope& scope = *sniper.rifleScope;
    engine::Transform* body = sniper.transform().Find("Model/Scope");
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(body->gameObject().activeInHierarchy());
    // At the hip the scope's body is visible but its lens stays off.
    EXPECT_FALSE(scope.scopeLens->activeSelf());

    panel->Aim();
    ASSERT_TRUE(sniper.aiming);
    // Tries both ends of the slider, then the middle. The middle has to come last, because the
    // check after the loop expects its zoomFov of about 32. Each second of waiting lets the scope
    // camera reach the new view.
    for (float value : {1.0f, 0.0f, 0.5f}) {
        panel->CameraSlider->SetValue(value);
        Seconds(1);
        EXPECT_NEAR(scope.scopeCamera->fieldOfView, sniper.zoomFov, 0.5f) << value;
    }
    EXPECT_NEAR(sniper.zoomFov, 32, 0.5f);
    EXPECT_TRUE(body->gameObject().activeInHierarchy());
}

// Scoped, the mask is drawn before anything else of the screen and takes no touches: the
// buttons, the fire area and the HUD stay visible and pressable, and the zoom slider covers none.
TEST_F(SniperFeelTest, TheScopeMaskLiesUnderEveryControlAndTheHud) {
    DrawSniper();
    panel->Aim();
    Frames(2);
    ASSERT_TRUE(panel->Snipe->activeInHierarchy());
    const engine::Canvas* canvas = panel->Snipe->GetComponentInParent<engine::Canvas>();
    ASSERT_NE(canvas, nullptr);
    std::vector<engine::Graphic*> drawn;
    engine::CollectGraphics(*canvas, drawn);
    // The drawing list is split into graphics under the mask and all others. If the last mask
    // graphic comes before the first other one, the whole mask lies beneath: masks at 0 and 1 with
    // others from 2 on give 1 < 2.
    std::size_t lastMask = 0, firstOther = drawn.size();
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        const bool mask = drawn[i]->transform().IsChildOf(panel->Snipe->transform());
        if (mask)
            lastMask = i;
        else
            firstOther = std::min(firstOther, i);
    }
    EXPECT_LT(lastMask, firstOther);

    const engine::UiSystem& ui = *world->GetSystem<engine::UiSystem>();
    GamePanel& hud = *GamePanel::Instance;
    const engine::Rect slider = ScreenRect(*panel->CameraSlider);
    for (engine::Button* b : {panel->btnWeapon.Get(), panel->btnReload.Get(), panel->btnAim.Get(), panel->btnJump.Get(),
                              panel->btnCrouch.Get(), hud.btnPause.Get()}) {
        const engine::Rect r = ScreenRect(*b);
        const engine::Graphic* top = ui.Raycast(r.center());
        ASSERT_NE(top, nullptr) << b->gameObject().name();
        // The topmost graphic at the button's centre may be a nested one such as an icon, so
        // belonging to the button is enough.
        EXPECT_TRUE(top->transform().IsChildOf(b->transform())) << b->gameObject().name();
        EXPECT_FALSE(Overlap(slider, r)) << b->gameObject().name();
    }
    const engine::Rect fire = ScreenRect(*TouchRotate::Instance->Shoot);
    // The fire area itself must be the topmost hit, not the mask or a neighbouring control.
    EXPECT_EQ(ui.Raycast(fire.center()), static_cast<engine::Graphic*>(TouchRotate::Instance->Shoot.Get()));
}

TEST_F(WeaponFeelTest, SwitchingWhileAimedStartsTheNextWeaponWithTheToggleOff) {
    // Taken before aiming as the baseline; aiming must change the look step, and the switch must
    // bring it back to this value.
    const float unaimed = LookStep();
    panel->Aim();
    ASSERT_TRUE(gun->aiming);
    EXPECT_NE(LookStep(), unaimed);

    SwitchAndWait();
    // The panel's toggle, the look step and the body's aiming flag must all be reset together.
    // Were the toggle left on, the next press would turn aiming off instead of on.
    EXPECT_FALSE(panel->aiming);
    EXPECT_FLOAT_EQ(LookStep(), unaimed);
    EXPECT_FALSE(MoveController::Instance->isAiming());

    // One press aims the new weapon.
    panel->Aim();
    EXPECT_TRUE(manager->CurrentWeapon()->aiming);
    EXPECT_TRUE(panel->aiming);
}

}  // namespace
}  // namespace tf::testing
