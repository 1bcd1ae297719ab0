/*
 * Drives a battle through injected keyboard, mouse and gamepad events and checks what the view,
 * the weapons, the player's body and the pause panel do in response. An injected event takes
 * effect when frames are stepped, so the tests alternate between the two, and a press and its
 * release get separate frames. The fixture starts the battle, makes the player invulnerable and
 * keeps the weapons manager for the tests to read. The legend test at the end needs no battle: it
 * looks up rows in a table.
 */
#include "ui/DesktopControls.h"
#include "core/Player.h"
#include "engine/core/Time.h"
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
    // The frame between press and release lets the press be seen by itself. The frame after the
    // release lets the same key be pressed again at once, as the crouch check does with C.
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
    // Asked for anew at each call, because the current weapon changes when a test switches. A
    // reference kept from before a switch would go on naming the old weapon.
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
    // At 60 frames a second, 31 frames are about 0.52 s, which at a shot every 0.1 s makes five or
    // so. The bounds leave room for one more or one less.
    EXPECT_GE(fired, 4);
    EXPECT_LE(fired, 6);
    Input::InjectMouseButton(MouseButton::Left, false);
    Frames(20);
    // The count from the moment of release must still stand 20 frames later, so letting go has
    // ended the fire.
    EXPECT_EQ(ammo - gun().currentAmmo, fired);

    // The right button aims and aims no more.
    Input::InjectMouseButton(MouseButton::Right, true);
    Frames(1);
    EXPECT_TRUE(gun().aiming);
    Input::InjectMouseButton(MouseButton::Right, false);
    Frames(1);
    Input::InjectMouseButton(MouseButton::Right, true);
    Frames(1);
    // The button is down here, as it was when aiming began. Were aiming tied to holding it, this
    // would be true: a second press is what ends it.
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

    // One round loaded and 30 in reserve give R something to reload, whatever the weapon started
    // with.
    gun().currentAmmo = 1;
    gun().magsRemaining = 30;
    Key1(Key::R);
    EXPECT_TRUE(gun().reloading);
    // Time for the reload to finish, so that it does not run into the steps that follow.
    Frames(240);

    Key1(Key::C);
    EXPECT_TRUE(body.isCrouched());
    Key1(Key::C);
    EXPECT_FALSE(body.isCrouched());

    const int kits = PlayerProxy::Instance->Medikit();
    // Without a kit to use, the count could not go down by one and the check below would mean
    // nothing.
    ASSERT_GT(kits, 0);
    Key1(Key::E);
    EXPECT_EQ(PlayerProxy::Instance->Medikit(), kits - 1);

    Key1(Key::G);
    // The grenade is not expected in the hand at once: bringing it up gets 90 frames.
    Frames(90);
    EXPECT_TRUE(weapons->GrenadeInHand());
}

TEST_F(DesktopControlsTest, EscOrStartPausesAndThenResumesFromThePausePanel) {
    const PausePanel& pause = *PausePanel::Instance;
    // Both devices go through the same pause and resume, the second starting from the battle the
    // first has resumed.
    for (int pad = 0; pad < 2; ++pad) {
        SCOPED_TRACE(pad ? "Start" : "Esc");
        auto press = [&] { pad ? Pad(GamepadButton::Start) : Key1(Key::Escape); };
        // The panel shows, and the mouse is free for it.
        press();
        Frames(150);
        ASSERT_TRUE(pause.UIRoot->activeSelf());
        // The press that resumes comes while the time scale is 0, so handling it must not wait for
        // scaled time to pass.
        EXPECT_EQ(engine::Time::timeScale(), 0);
        EXPECT_FALSE(Input::mouseCaptured());
        // The same key resumes, and the controls it brings back do not take it as a new pause.
        press();
        Frames(150);
        EXPECT_FALSE(pause.UIRoot->activeSelf());
        EXPECT_EQ(engine::Time::timeScale(), 1);
        EXPECT_TRUE(PlayControll::Instance->gameObject().activeInHierarchy());
        EXPECT_TRUE(Input::mouseCaptured());
    }
}

TEST_F(DesktopControlsTest, APadDoesItAllAndShakesWhenThePlayerIsHit) {
    const float yaw = Yaw();
    Input::InjectGamepadAxis(GamepadAxis::RightX, 1);
    Frames(10);
    // Centred again, or the stick would go on turning the view through the rest of the test.
    Input::InjectGamepadAxis(GamepadAxis::RightX, 0);
    EXPECT_NE(Yaw(), yaw);

    Input::InjectGamepadAxis(GamepadAxis::LeftY, -1);
    Frames(30);
    // A stick pushed all the way forward, -1 on this axis, is enough to run; no other button is
    // held, unlike Shift on the keyboard.
    EXPECT_EQ(MoveController::Instance->moveState, MoveState::Running);
    Input::InjectGamepadAxis(GamepadAxis::LeftY, 0);
    Frames(30);

    const int ammo = gun().currentAmmo;
    // The triggers are axes and not buttons: 1 is a full pull and 0 lets go.
    Input::InjectGamepadAxis(GamepadAxis::RightTrigger, 1);
    Frames(20);
    Input::InjectGamepadAxis(GamepadAxis::RightTrigger, 0);
    EXPECT_LT(gun().currentAmmo, ammo);

    Input::InjectGamepadAxis(GamepadAxis::LeftTrigger, 1);
    Frames(1);
    Input::InjectGamepadAxis(GamepadAxis::LeftTrigger, 0);
    // No frame has run since the trigger went back to 0, so this reads the state that the pull
    // left.
    EXPECT_TRUE(gun().aiming);

    const int slot = weapons->currentWeapon;
    Pad(GamepadButton::LeftShoulder);
    EXPECT_NE(weapons->currentWeapon, slot);

    const int rumbles = Input::lastRumble().count;
    playerHealth().BulletDamage(5, {0, 0, 1});
    // Compared with the count from before the hit, so earlier rumbles do not matter. No frame is
    // stepped either: the rumble has to be asked for within the damage call itself.
    EXPECT_EQ(Input::lastRumble().count, rumbles + 1);
    EXPECT_GT(Input::lastRumble().seconds, 0);
}

TEST(DesktopLegendTest, ThePicturesOfTheControlsNameEveryActionsKeysAndButtons) {
    using Cap = DesktopControls::LegendCap;
    using Kind = Cap::Kind;
    // One cap that must appear in the row of an action. An action may come more than once, as
    // Switch weapon does on the desktop with the wheel and with Q.
    struct Case {
        bool pad;
        const char* action;
        Cap cap;
    };
    const Case cases[] = {
        {false, "Reload", {Kind::Key, "R"}},
        {false, "Grenade", {Kind::Key, "G"}},
        {false, "Crouch", {Kind::Key, "C"}},
        {false, "Jump", {Kind::Key, "Space"}},
        {false, "Run", {Kind::Key, "Shift"}},
        {false, "Medical kit", {Kind::Key, "E"}},
        {false, "Pause", {Kind::Key, "Esc"}},
        {false, "Move", {Kind::Key, "W"}},
        {false, "Fire", {Kind::Mouse, "left"}},
        {false, "Aim", {Kind::Mouse, "right"}},
        {false, "Switch weapon", {Kind::Mouse, "wheel"}},
        {false, "Switch weapon", {Kind::Key, "Q"}},
        {true, "Fire", {Kind::PadButton, "RT"}},
        {true, "Aim", {Kind::PadButton, "LT"}},
        {true, "Switch weapon", {Kind::PadButton, "LB"}},
        {true, "Grenade", {Kind::PadButton, "RB"}},
        {true, "Pause", {Kind::PadButton, "Start"}},
        {true, "Jump", {Kind::PadButton, "A"}},
        {true, "Move", {Kind::PadStick, "L"}},
        {true, "Look", {Kind::PadStick, "R"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.action) + " " + c.cap.name);
        const auto rows = DesktopControls::Legend(c.pad);
        const auto row = std::find_if(rows.begin(), rows.end(), [&](const auto& r) { return r.action == c.action; });
        // A missing action ends the test here, because the next line reads through the iterator.
        ASSERT_NE(row, rows.end());
        // The cap only has to be among the row's caps, so a row may hold others that no case
        // names.
        EXPECT_NE(std::find(row->caps.begin(), row->caps.end(), c.cap), row->caps.end());
    }
}

}  // namespace
}  // namespace tf::testing
