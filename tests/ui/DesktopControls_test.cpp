#include "ui/DesktopControls.h"
#include "core/Player.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "player/MouseController.h"
#include "player/MoveController.h"
#include "player/WeaponBehaviour.h"
#include "player/WeaponsManager.h"
#include "support/MatchTestSupport.h"
#include "ui/GamePanel.h"
#include "ui/PausePanel.h"
#include "ui/PlayControll.h"
#include "ui/TouchRotate.h"

namespace tf::testing {
namespace {

using engine::GamepadAxis;
using engine::GamepadButton;
using engine::Input;
using engine::Key;
using engine::MouseButton;

// A battle played with the desktop's devices, their events going in as SDL delivers them.
class DesktopControlsTest : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        StartBattle(1);
        Invulnerable();
        Frames(60);
        weapons = WeaponsManager::Instance.Get();
        ASSERT_NE(weapons, nullptr);
    }
    void Key1(Key key) {
        Input::InjectKey(key, true);
        Frames(1);
        Input::InjectKey(key, false);
        Frames(1);
    }
    void Pad(GamepadButton button) {
        Input::InjectGamepadButton(button, true);
        Frames(1);
        Input::InjectGamepadButton(button, false);
        Frames(1);
    }
    WeaponBehaviour& gun() { return *weapons->CurrentWeapon(); }
    float Yaw() const { return MoveController::Instance->transform().eulerAngles().y; }
    WeaponsManager* weapons = nullptr;
};

TEST_F(DesktopControlsTest, PlayingCapturesTheMouseWhichLooksFiresAnywhereAimsAndSwitches) {
    EXPECT_TRUE(Input::mouseCaptured());
    // It moves, and the view turns.
    const float yaw = Yaw();
    Input::InjectMouseMotionRelative({40, 0});
    Frames(1);
    EXPECT_NE(Yaw(), yaw);

    // The left button held fires an automatic weapon round after round, far from FIRE.
    gun().fireRate = 0.1f;
    gun().magsRemaining = 100;
    const int ammo = gun().currentAmmo;
    Input::InjectMouseButton(MouseButton::Left, true);
    Frames(31);
    const int fired = ammo - gun().currentAmmo;
    EXPECT_GE(fired, 4);
    EXPECT_LE(fired, 6);
    Input::InjectMouseButton(MouseButton::Left, false);
    Frames(20);
    EXPECT_EQ(ammo - gun().currentAmmo, fired);

    // The right button aims and aims no more.
    Input::InjectMouseButton(MouseButton::Right, true);
    Frames(1);
    EXPECT_TRUE(gun().aiming);
    Input::InjectMouseButton(MouseButton::Right, false);
    Frames(1);
    Input::InjectMouseButton(MouseButton::Right, true);
    Frames(1);
    EXPECT_FALSE(gun().aiming);
    Input::InjectMouseButton(MouseButton::Right, false);

    // The wheel switches weapons.
    const int slot = weapons->currentWeapon;
    Input::InjectMouseWheel(-1);
    Frames(1);
    EXPECT_NE(weapons->currentWeapon, slot);
}

TEST_F(DesktopControlsTest, KeysPressTheirButtonsAndShiftRuns) {
    MoveController& body = *MoveController::Instance;
    Input::InjectKey(Key::W, true);
    Frames(30);
    EXPECT_EQ(body.moveState, MoveState::Walking);
    Input::InjectKey(Key::LeftShift, true);
    Frames(30);
    EXPECT_EQ(body.moveState, MoveState::Running);
    Input::InjectKey(Key::LeftShift, false);
    Input::InjectKey(Key::W, false);
    Frames(30);

    gun().currentAmmo = 1;
    gun().magsRemaining = 30;
    Key1(Key::R);
    EXPECT_TRUE(gun().reloading);
    Frames(240);

    Key1(Key::C);
    EXPECT_TRUE(body.isCrouched());
    Key1(Key::C);
    EXPECT_FALSE(body.isCrouched());

    const int kits = PlayerProxy::Instance->Medikit();
    ASSERT_GT(kits, 0);
    Key1(Key::E);
    EXPECT_EQ(PlayerProxy::Instance->Medikit(), kits - 1);

    Key1(Key::G);
    Frames(90);
    EXPECT_TRUE(weapons->GrenadeInHand());

    // Esc pauses: the panel shows, and the mouse is free for it.
    Key1(Key::Escape);
    Frames(150);
    EXPECT_TRUE(PausePanel::Instance->UIRoot->activeSelf());
    EXPECT_FALSE(Input::mouseCaptured());
    PausePanel::Instance->btnResume->onClick.Invoke();
    Frames(2);
    EXPECT_TRUE(Input::mouseCaptured());
}

TEST_F(DesktopControlsTest, APadDoesItAllAndShakesWhenThePlayerIsHit) {
    const float yaw = Yaw();
    Input::InjectGamepadAxis(GamepadAxis::RightX, 1);
    Frames(10);
    Input::InjectGamepadAxis(GamepadAxis::RightX, 0);
    EXPECT_NE(Yaw(), yaw);

    Input::InjectGamepadAxis(GamepadAxis::LeftY, -1);
    Frames(30);
    EXPECT_EQ(MoveController::Instance->moveState, MoveState::Running);
    Input::InjectGamepadAxis(GamepadAxis::LeftY, 0);
    Frames(30);

    const int ammo = gun().currentAmmo;
    Input::InjectGamepadAxis(GamepadAxis::RightTrigger, 1);
    Frames(20);
    Input::InjectGamepadAxis(GamepadAxis::RightTrigger, 0);
    EXPECT_LT(gun().currentAmmo, ammo);

    Input::InjectGamepadAxis(GamepadAxis::LeftTrigger, 1);
    Frames(1);
    Input::InjectGamepadAxis(GamepadAxis::LeftTrigger, 0);
    EXPECT_TRUE(gun().aiming);

    const int slot = weapons->currentWeapon;
    Pad(GamepadButton::LeftShoulder);
    EXPECT_NE(weapons->currentWeapon, slot);

    const int rumbles = Input::lastRumble().count;
    playerHealth().BulletDamage(5, {0, 0, 1});
    EXPECT_EQ(Input::lastRumble().count, rumbles + 1);
    EXPECT_GT(Input::lastRumble().seconds, 0);
}

TEST(DesktopLegendTest, ThePausePanelsPictureNamesEveryActionsKeyAndButton) {
    const auto keys = DesktopControls::KeyLegend(false);
    const auto pad = DesktopControls::KeyLegend(true);
    for (const char* line : {"Reload: R", "Grenade: G", "Crouch: C", "Jump: Space", "Run: Shift", "Medical kit: E",
                             "Pause: Esc", "Aim: right button"})
        EXPECT_NE(std::find(keys.begin(), keys.end(), line), keys.end()) << line;
    for (const char* line : {"Fire: RT", "Aim: LT", "Switch weapon: LB", "Grenade: RB", "Pause: Start"})
        EXPECT_NE(std::find(pad.begin(), pad.end(), line), pad.end()) << line;
}

}  // namespace
}  // namespace tf::testing
