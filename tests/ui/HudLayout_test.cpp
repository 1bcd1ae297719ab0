/*
 * Checks the player's own arrangement of the controls on the screen: how it is stored, how a
 * battle applies it, and how it is edited from the pause panel and from the menu. Tests of stored
 * settings write to ControlSet first and then call Battle, because the controls take the
 * arrangement as the battle brings them up. The editor tests press the panels' buttons, drag with
 * scripted fingers and read back both the control's rect and the stored place. From the menu the
 * editor works on a preview, which is compared with a real battle by screen rects, since the two
 * canvases scale differently.
 */
#include "ui/HudLayout.h"
#include "core/ControlSet.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedPointers.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/ScreenJoystick.h"
#include "platform/soldier/SoldierBrain.h"
#include "player/MoveController.h"
#include "support/MatchTestSupport.h"
#include "ui/ControlsPanel.h"
#include "ui/GamePanel.h"
#include "ui/HudPreview.h"
#include "ui/PausePanel.h"
#include "ui/PlayControll.h"
#include "ui/SetPanel.h"
#include "ui/TouchMove.h"
#include "ui/TouchRotate.h"

#include <functional>
#include <string_view>

namespace tf::testing {
namespace {

// The result is dereferenced unchecked, so the component has to sit on an object that has a
// RectTransform.
engine::RectTransform& RectOf(const engine::Component& c) {
    return *c.gameObject().GetComponent<engine::RectTransform>();
}

class HudLayoutTest : public BattleFixture {
protected:
    // The window gets its size before the battle starts, so the controls come up for that screen.
    // A test may call this several times; it then looks the controls up again and keeps no
    // references from the battle before.
    void Battle(engine::Vector2 screen = {854, 480}) {
        engine::Input::SetWindowSize(screen);
        StartBattle(1);
        Invulnerable();
        Frames(30);
    }
    engine::Button& Jump() { return *PlayControll::Instance->btnJump; }
    // Finds a control by the name its place is stored under. An unknown name records a failure and
    // still returns the first control, so that the caller has a valid reference to go on with. The
    // layout must therefore hold at least one.
    static engine::RectTransform& Control(const HudLayout& layout, std::string_view name) {
        for (std::size_t i = 0; i < layout.size(); ++i)
            if (layout.NameOf(i) == name) return *layout.controls[i];
        ADD_FAILURE() << "no control " << name;
        return *layout.controls.front();
    }
    // The menu's settings, then the control options.
    ControlsPanel& MenuControlOptions() {
        SetPanel::Instance->Show();
        SetPanel::Instance->btnControls->onClick.Invoke();
        Frames(1);
        return *ControlsPanel::Instance;
    }
    void BackToMenu() {
        // The battle's controls go away with its scene. Values needed later, such as sizes and
        // rects, have to be copied out before this.
        EXPECT_TRUE(world->LoadSceneNow("Menu"));
        Frames(1);
    }
    void Pause() {
        GamePanel::Instance->btnPause->onClick.Invoke();
        // The panel takes time to come up, and tests press its buttons right after this.
        Frames(150);
        ASSERT_TRUE(PausePanel::Instance->UIRoot->activeSelf());
    }
};

TEST_F(HudLayoutTest, AStoredArrangementHoldsInEveryBattleAtEveryScreenSize) {
    // A button of the control layer, and the two that sit inside a touch area of their own.
    const auto button = [] { return &PlayControll::Instance->btnJump->gameObject(); };
    const auto fire = [] { return &TouchRotate::Instance->Shoot->gameObject(); };
    const auto stick = [] { return TouchMove::Instance->moveJoys->gameObject().parent(); };
    struct Case {
        std::string_view name;
        // A function and not a pointer, because the control has to be looked up again after a
        // battle is loaded.
        std::function<engine::Object*()> control;
    };
    for (const Case& c : {Case{"btnJump", button}, Case{"Shoot", fire}, Case{"JoystickBase", stick}}) {
        SCOPED_TRACE(c.name);
        // Default places clear whatever the store holds, so the first battle shows the authored
        // position, size and alpha to measure against.
        ControlSet{}.Place(c.name, {});
        Battle();
        const engine::RectTransform& authoredRect = *c.control()->GetComponent<engine::RectTransform>();
        const engine::Vector2 authored = authoredRect.anchoredPosition();
        const engine::Vector2 size = authoredRect.sizeDelta;
        const float alpha = c.control()->GetComponent<engine::Image>()->color.a;
        // An offset, a scale and an alpha. They are checked below as the authored position plus
        // (-100, -50), the size times 1.5 and the alpha times 0.5.
        ControlSet{}.Place(c.name, {-100, -50, 1.5f, 0.5f});

        // Minus one says that no screen has been measured yet: the first size sets the share, and
        // the second is compared with it.
        float share = -1;
        // The two screens have nearly the same shape, 1.779 to 1 and 1.778 to 1, so a control's
        // share of the width should agree to a thousandth.
        for (engine::Vector2 screen : {engine::Vector2{854, 480}, engine::Vector2{1280, 720}}) {
            SCOPED_TRACE(screen.x);
            Battle(screen);
            const engine::RectTransform& rect = *c.control()->GetComponent<engine::RectTransform>();
            EXPECT_EQ(rect.anchoredPosition(), authored + engine::Vector2(-100, -50));
            EXPECT_EQ(rect.sizeDelta, size * 1.5f);
            EXPECT_FLOAT_EQ(c.control()->GetComponent<engine::Image>()->color.a, alpha * 0.5f);
            // The same place on the screen, in its share of the screen.
            const float now = rect.screenRect().center().x / screen.x;
            if (share >= 0) {
                EXPECT_NEAR(now, share, 1e-3f);
            }
            share = now;
        }
    }
}

TEST_F(HudLayoutTest, LeftHandedMirrorsTheControlsAndTheFireAreaFollows) {
    ControlSet{}.LeftHanded(true);
    Battle();
    TouchRotate& look = *TouchRotate::Instance;
    const engine::Rect fire = RectOf(*look.Shoot).screenRect();
    EXPECT_LT(fire.center().x, 854 / 2.0f);
    // Asks the fire area about the button's mirrored centre. Had only the picture moved, this
    // touch would miss.
    EXPECT_TRUE(look.OnClickShoot({fire.center().x, fire.center().y, 0}));
    EXPECT_LT(RectOf(Jump()).screenRect().center().x, 854 / 2.0f);
    EXPECT_LT(RectOf(look).screenRect().center().x, 854 / 2.0f);
}

TEST_F(HudLayoutTest, AJoysticksSizeCarriesItsKnobAndTheKnobsTravel) {
    // A finger goes down on the move area and drags 80 units right: a joystick at its authored
    // size (travel 60) is pushed fully, one half again as large (travel 90) not quite.
    struct Case {
        // The offset is the drag of 80 cut to the knob's travel of 60 times the scale: 60 at scale
        // 1, and 80 at scale 1.5, where the travel is 90.
        float scale, offset;
    };
    for (const Case c : {Case{1, 60}, Case{1.5f, 80}}) {
        SCOPED_TRACE(c.scale);
        ControlSet{}.Place("JoystickBase", {0, 0, c.scale, 1});
        Battle();
        ScreenJoystick& stick = *TouchMove::Instance->moveJoys;
        EXPECT_EQ(stick.knob->sizeDelta, engine::Vector2(64, 64) * c.scale);
        engine::ScriptedPointers fingers(*world, 0);
        const engine::Vector2 at{150, 300};
        fingers.Down(0, at);
        // The touch is stepped before it moves, so that the movement counts as a drag from this
        // point.
        fingers.Step();
        fingers.Move(0, at + engine::Vector2(80, 0));
        fingers.Step();
        EXPECT_FLOAT_EQ(stick.KnobRadius, 60 * c.scale);
        EXPECT_NEAR(stick.KnobOffset.x, c.offset, 0.5f);
        // The axis is the offset as a share of the travel: 60 / 60 is 1, and 80 / 90 is about
        // 0.89.
        EXPECT_NEAR(stick.Axis().x, c.offset / (60 * c.scale), 0.01f);
        fingers.Up(0, at + engine::Vector2(80, 0));
        fingers.Step();
    }
}

TEST_F(HudLayoutTest, TheEditorMovesSizesAndResetsAControlFromThePausePanel) {
    Battle();
    Pause();
    PausePanel& pause = *PausePanel::Instance;
    // The legend draws the keys in use as keycaps.
    ASSERT_TRUE(pause.legend && pause.legend->rows());
    // The path names the row by its action and then the cap by its key.
    const engine::Transform* reload = pause.legend->rows()->transform().Find("Reload/R");
    ASSERT_NE(reload, nullptr);
    EXPECT_EQ(reload->gameObject().GetComponent<engine::Image>()->sprite, engine::Texture::Load("LegendKey"));
    pause.btnControls->onClick.Invoke();
    ControlsPanel& options = *ControlsPanel::Instance;
    ASSERT_TRUE(options.UIRoot->activeSelf());
    EXPECT_FALSE(pause.UIRoot->activeSelf());
    options.btnEditHud->onClick.Invoke();
    Frames(1);
    EXPECT_TRUE(PlayControll::Instance->gameObject().activeInHierarchy());

    const engine::Vector2 at = RectOf(Jump()).screenRect().center();
    const engine::Vector2 authored = RectOf(Jump()).anchoredPosition();
    engine::ScriptedPointers fingers(*world, 0);
    fingers.Drag(at, at + engine::Vector2(-40, 0), 4);
    HudLayout& layout = *HudLayout::Instance;
    ASSERT_TRUE(options.selected());
    EXPECT_EQ(layout.NameOf(*options.selected()), "btnJump");
    // This screen has the reference size, so the finger's 40 units are 40 units of the canvas too,
    // on the control and in the store.
    EXPECT_NEAR(RectOf(Jump()).anchoredPosition().x, authored.x - 40, 0.5f);
    EXPECT_NEAR(ControlSet{}.Place("btnJump").x, -40, 0.5f);
    options.SizeSlider->SetValue(1);
    // The far end of the slider stands for twice the authored size.
    EXPECT_FLOAT_EQ(ControlSet{}.Place("btnJump").scale, 2);

    options.btnResetHud->onClick.Invoke();
    // The reset shows on the control at once, without a new battle, and the store is back at the
    // default place.
    EXPECT_EQ(RectOf(Jump()).anchoredPosition(), authored);
    EXPECT_EQ(ControlSet{}.Place("btnJump"), ControlPlace{});

    options.btnEditDone->onClick.Invoke();
    // The battle is still paused, so the controls shown for editing hide again when it is done.
    EXPECT_FALSE(PlayControll::Instance->gameObject().activeSelf());
    options.btnDone->onClick.Invoke();
    EXPECT_TRUE(pause.UIRoot->activeSelf());
    EXPECT_FALSE(options.UIRoot->activeSelf());

    // Esc leaves the options for the pause panel, and only then resumes.
    pause.btnControls->onClick.Invoke();
    for (int i = 0; i < 2; ++i) {
        engine::Input::InjectKey(engine::Key::Escape, true);
        Frames(1);
        // The release gets a frame of its own, so the second round is a new press and not the
        // first one held on.
        engine::Input::InjectKey(engine::Key::Escape, false);
        Frames(1);
        EXPECT_FALSE(options.UIRoot->activeSelf());
        EXPECT_EQ(pause.UIRoot->activeSelf(), i == 0);
    }
}

TEST_F(HudLayoutTest, TheEditorShowsTheControlsThatComeAndGoAndPicksAJoystickAtRest) {
    Battle({1280, 720});
    // A thumb on the move area when the battle pauses: its joystick shows under it.
    engine::ScriptedPointers thumb(*world, 0);
    // This is finger 3, so that it stays apart from finger 0, which drags below while this one is
    // still down.
    thumb.Down(3, {200, 500});
    thumb.Step();
    Pause();
    PausePanel::Instance->btnControls->onClick.Invoke();
    ControlsPanel& options = *ControlsPanel::Instance;
    engine::Object& zoom = PlayControll::Instance->CameraSlider->gameObject();
    ScreenJoystick& stick = *TouchMove::Instance->moveJoys;
    engine::Object& base = *stick.gameObject().parent();
    // The two start out unlike, the zoom hidden and the joystick shown. The editor has to show
    // both, and leaving it has to hide both.
    ASSERT_FALSE(zoom.activeSelf());
    ASSERT_TRUE(base.activeSelf());

    options.btnEditHud->onClick.Invoke();
    Frames(1);
    EXPECT_TRUE(zoom.activeInHierarchy());
    EXPECT_TRUE(stick.knob->gameObject().activeInHierarchy());
    // The joystick rests inside the move area, where a thumb would come down.
    const engine::Rect area = RectOf(*TouchMove::Instance).screenRect();
    const engine::Vector2 at = base.GetComponent<engine::RectTransform>()->screenRect().center();
    EXPECT_TRUE(area.Contains(at));
    // A joystick resting right at the area's edge would pass the check above, so its centre must
    // also lie more than 100 units in from the left.
    EXPECT_GT(at.x, area.x + 100);
    engine::ScriptedPointers fingers(*world, 0);
    fingers.Drag(at, at + engine::Vector2(80, 0), 4);
    ASSERT_TRUE(options.selected());
    EXPECT_EQ(HudLayout::Instance->NameOf(*options.selected()), "JoystickBase");
    ASSERT_TRUE(options.imgSelected->gameObject().activeInHierarchy());
    EXPECT_NEAR(RectOf(*options.imgSelected).screenRect().center().x, at.x, 0.5f);
    // It has no place of its own: a drag leaves it where it rests.
    EXPECT_NEAR(base.GetComponent<engine::RectTransform>()->screenRect().center().x, at.x, 0.5f);
    options.SizeSlider->SetValue(1);
    // The authored travel of 60 times the slider's scale of 2.
    EXPECT_FLOAT_EQ(stick.KnobRadius, 120);
    thumb.Up(3, {200, 500});
    thumb.Step();

    // Done: the zoom hides again, and the joystick until a thumb next comes down.
    options.btnEditDone->onClick.Invoke();
    EXPECT_FALSE(zoom.activeSelf());
    EXPECT_FALSE(base.activeSelf());
    EXPECT_FALSE(options.imgSelected->gameObject().activeInHierarchy());
    // The offset is still 0, 0 because the drag moved nothing; the scale of 2 comes from the
    // slider, and the alpha was not touched.
    EXPECT_EQ(ControlSet{}.Place("JoystickBase"), (ControlPlace{0, 0, 2, 1}));
}

TEST_F(HudLayoutTest, TheEditorInTheMenuArrangesTheControlsOfTheNextBattle) {
    // A phone's screen, wider than the reference: the menu's canvas scales unlike the battle's.
    const engine::Vector2 phone{2340, 1080};
    Battle(phone);
    // Position and size are copied, as the battle they come from is gone once the menu loads.
    const engine::Vector2 authored = RectOf(Jump()).anchoredPosition();
    const engine::Vector2 size = RectOf(Jump()).sizeDelta;
    BackToMenu();

    ControlsPanel& options = MenuControlOptions();
    ASSERT_TRUE(options.btnEditHud->gameObject().activeInHierarchy());
    options.btnEditHud->onClick.Invoke();
    Frames(1);
    HudPreview& preview = *HudPreview::Instance;
    ASSERT_TRUE(preview.shown());
    // A picture of the controls, not a battle: no match, player, soldier or live control.
    EXPECT_FALSE(GameMgr::Instance);
    EXPECT_FALSE(PlayControll::Instance);
    EXPECT_FALSE(TouchRotate::Instance);
    EXPECT_TRUE(world->FindObjectsOfType<MoveController>(true).empty());
    EXPECT_TRUE(world->FindObjectsOfType<SoldierBrain>(true).empty());

    HudLayout& layout = *HudLayout::Instance;
    engine::RectTransform& jump = Control(layout, "btnJump");
    EXPECT_EQ(jump.anchoredPosition(), authored);
    const engine::Vector2 at = jump.screenRect().center();
    engine::ScriptedPointers fingers(*world, 0);
    fingers.Drag(at, at + engine::Vector2(-40, 20), 4);
    ASSERT_TRUE(options.selected());
    EXPECT_EQ(layout.NameOf(*options.selected()), "btnJump");
    // The control stays under the finger.
    const engine::Vector2 dropped = jump.screenRect().center();
    EXPECT_NEAR(dropped.x, at.x - 40, 0.5f);
    EXPECT_NEAR(dropped.y, at.y + 20, 0.5f);
    // Sizing leaves the centre where it is, so the point taken before it still serves to measure
    // the next battle.
    options.SizeSlider->SetValue(1);
    options.btnEditDone->onClick.Invoke();
    EXPECT_FALSE(preview.shown());
    options.btnDone->onClick.Invoke();
    EXPECT_TRUE(SetPanel::Instance->UIRoot->activeSelf());
    const ControlPlace stored = ControlSet{}.Place("btnJump");
    // Just the direction is checked here. The store holds canvas units, which on this screen are
    // not the finger's 40 and 20; the exact place is compared on the screen in the next battle.
    EXPECT_LT(stored.x, 0);
    EXPECT_GT(stored.y, 0);
    EXPECT_FLOAT_EQ(stored.scale, 2);

    // The next battle puts it where it was left, twice as large.
    Battle(phone);
    EXPECT_NEAR(RectOf(Jump()).screenRect().center().x, dropped.x, 0.5f);
    EXPECT_NEAR(RectOf(Jump()).screenRect().center().y, dropped.y, 0.5f);
    EXPECT_EQ(RectOf(Jump()).sizeDelta, size * 2.0f);

    // Reset in the menu, without opening the editor, puts the next battle's controls back.
    BackToMenu();
    MenuControlOptions().btnResetHud->onClick.Invoke();
    EXPECT_EQ(ControlSet{}.Place("btnJump"), ControlPlace{});
    Battle(phone);
    EXPECT_EQ(RectOf(Jump()).anchoredPosition(), authored);
    EXPECT_EQ(RectOf(Jump()).sizeDelta, size);
}

TEST_F(HudLayoutTest, TheMenuShowsEachControlWhereTheBattleWillAtEveryScreenSize) {
    // Offsets, sizes and mirroring are stored together, so the comparison covers what they do in
    // combination.
    ControlSet{}.Place("btnAim", {30, -25, 1.4f, 0.6f});
    ControlSet{}.Place("Shoot", {-50, 10, 0.8f, 1});
    ControlSet{}.LeftHanded(true);
    // Wide and narrow screens, where the menu's canvas and the battle's scale differently.
    for (engine::Vector2 screen :
         {engine::Vector2{1280, 720}, engine::Vector2{2340, 1080}, engine::Vector2{1024, 768}}) {
        SCOPED_TRACE(screen.x);
        Battle(screen);
        // Names and rects are copied out, because the controls themselves do not outlast the
        // battle's scene.
        std::vector<std::pair<std::string, engine::Rect>> battle;
        const HudLayout& live = *HudLayout::Instance;
        // Controls that follow the thumb are left out: where they show depends on a touch and not
        // on the arrangement alone.
        for (std::size_t i = 0; i < live.size(); ++i)
            if (!live.FollowsThumb(i)) battle.emplace_back(live.NameOf(i), live.controls[i]->screenRect());
        // With an empty or very short list the loop below would pass while comparing next to
        // nothing.
        ASSERT_GE(battle.size(), 10u);

        BackToMenu();
        MenuControlOptions().btnEditHud->onClick.Invoke();
        Frames(1);
        // Instance now gives the preview's layout, and no longer the battle's that was read above.
        const HudLayout& shown = *HudLayout::Instance;
        for (const auto& [name, rect] : battle) {
            SCOPED_TRACE(name);
            const engine::Rect here = Control(shown, name).screenRect();
            EXPECT_NEAR(here.x, rect.x, 0.5f);
            EXPECT_NEAR(here.y, rect.y, 0.5f);
            EXPECT_NEAR(here.width, rect.width, 0.5f);
            EXPECT_NEAR(here.height, rect.height, 0.5f);
        }
    }
}

}  // namespace
}  // namespace tf::testing
