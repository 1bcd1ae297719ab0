/*
 * Feeds touches to the look, move, aim and map controls and checks turning, firing, zooming and
 * gliding. Most tests hand events made by At straight to a control, which lets them fix the order
 * and place of each finger; one test goes through ScriptedPointers, where a Step must follow each
 * change before its effect is read. TouchRotate tracks up to two fingers and matches a drag or a
 * lift to the nearer one by position, not by pointer id.
 */
#include "engine/input/ScriptedPointers.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "platform/ScreenJoystick.h"
#include "player/MouseController.h"
#include "player/WeaponBehaviour.h"
#include "player/WeaponsManager.h"
#include "support/PlayerTestSupport.h"
#include "ui/PlayControll.h"
#include "ui/TouchMap.h"
#include "ui/TouchMove.h"
#include "ui/TouchRotate.h"

namespace tf::testing {
namespace {

using engine::PointerEventData;
using engine::Vector2;

PointerEventData At(float x, float y, int id = 0) {
    PointerEventData p;
    p.pointerId = id;
    p.position = {x, y};
    return p;
}

// The battle screen of the range: the fire button sits at the bottom right.
class TouchControlsTest : public PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        Load("range");
        Seconds(0.5f);
        look = TouchRotate::Instance.Get();
        // A failure here ends SetUp and skips the test body, so look is not dereferenced while
        // null.
        ASSERT_NE(look, nullptr);
        // Read from the layout, so the tests follow the button wherever the scene puts it.
        fire = look->Shoot->rectTransform().screenPosition();
        body = look->PlayerBady.Get();
        head = look->PlayerHealth.Get();
    }
    TouchRotate* look = nullptr;
    // Sideways drags turn the body through its rotationX, and vertical drags tilt the head through
    // its rotationY.
    MouseController* body = nullptr;
    MouseController* head = nullptr;
    Vector2 fire;
};

TEST_F(TouchControlsTest, FireAreaMatchesTheButtonOnTheReferenceScreen) {
    const engine::Rect r = look->Shoot->rectTransform().rect();
    EXPECT_FLOAT_EQ(look->sizeX, r.width * 0.5f);
    EXPECT_FLOAT_EQ(look->sizeY, r.height * 0.5f);
    // The two sizes are half extents around the button's position. The corner itself still counts
    // as a hit, while half a pixel further right does not.
    EXPECT_TRUE(look->OnClickShoot({fire.x + look->sizeX, fire.y - look->sizeY, 0}));
    EXPECT_FALSE(look->OnClickShoot({fire.x + look->sizeX + 0.5f, fire.y, 0}));
    EXPECT_FLOAT_EQ(look->f, 0.08f);
}

TEST_F(TouchControlsTest, SecondFingerOnFireStartsFiringAndSurvivesTheFirstLifting) {
    look->OnPointerDown(At(500, 100, 0));
    EXPECT_FALSE(look->isShoot);
    look->OnPointerDown(At(fire.x, fire.y, 1));
    EXPECT_TRUE(look->isShoot);
    // The firing finger sits in the second slot. When the first is lifted it moves up into
    // touchItem1 and takes its isShoot flag along, so firing goes on.
    look->OnPointerUp(At(500, 100, 0));
    ASSERT_TRUE(look->touchItem1);
    EXPECT_FALSE(look->touchItem2);
    EXPECT_TRUE(look->touchItem1->isShoot);
    EXPECT_TRUE(look->isShoot);
}

TEST_F(TouchControlsTest, LiftingOneOfTwoFiringFingersStopsFiring) {
    look->OnPointerDown(At(fire.x - 5, fire.y, 0));
    look->OnPointerDown(At(fire.x + 5, fire.y, 1));
    EXPECT_TRUE(look->isShoot);
    // This point is 0 px from the second finger and 10 px from the first, so the second is lifted.
    // Firing ends although the other finger still rests on the button.
    look->OnPointerUp(At(fire.x + 5, fire.y, 1));
    EXPECT_FALSE(look->isShoot);
    EXPECT_TRUE(look->touchItem1);
}

TEST_F(TouchControlsTest, ThirdFingerIsIgnoredAndItsLiftGoesToTheNearerFinger) {
    look->OnPointerDown(At(500, 100, 0));
    look->OnPointerDown(At(700, 300, 1));
    look->OnPointerDown(At(600, 200, 2));
    EXPECT_EQ(look->touchItem1->LastPos, Vector2(500, 100));
    EXPECT_EQ(look->touchItem2->LastPos, Vector2(700, 300));
    // About 14 px from the finger at (700, 300) and 269 px from the one at (500, 100), so the
    // second slot is emptied although this id never got a slot.
    look->OnPointerUp(At(690, 290, 2));
    ASSERT_TRUE(look->touchItem1);
    EXPECT_FALSE(look->touchItem2);
    EXPECT_EQ(look->touchItem1->LastPos, Vector2(500, 100));
}

TEST_F(TouchControlsTest, EqualDistancesGoToTheFirstFinger) {
    look->OnPointerDown(At(500, 100, 0));
    look->OnPointerDown(At(700, 100, 1));
    // The point is 100 px from both fingers, and the tie moves the first, even though the event
    // carries the id of the second.
    look->OnDrag(At(600, 100, 1));
    EXPECT_EQ(look->touchItem1->LastPos, Vector2(600, 100));
    EXPECT_EQ(look->touchItem2->LastPos, Vector2(700, 100));
    // Another tie, now 50 px from 600 and from 700. The first finger is dropped and the second
    // takes its slot, which is why LastPos reads 700 afterwards.
    look->OnPointerUp(At(650, 100, 1));
    EXPECT_FALSE(look->touchItem2);
    EXPECT_EQ(look->touchItem1->LastPos, Vector2(700, 100));
}

TEST_F(TouchControlsTest, DragTurnsTheBodyAndTiltsTheHeadSlowerWhileTheAimToggleIsOn) {
    look->OnPointerDown(At(500, 200));
    look->OnDrag(At(510, 190));
    // 10 px at f = 0.08 and a look sensitivity of 4: 3.2 degrees; up the screen looks up.
    EXPECT_NEAR(body->rotationX, 3.2f, 1e-4f);
    EXPECT_NEAR(head->rotationY, 3.2f, 1e-4f);
    ASSERT_TRUE(PlayControll::Instance);
    PlayControll& panel = *PlayControll::Instance;
    WeaponsManager::Instance->Grenade->gameObject().SetActive(true);  // the aim button then only flips the toggle
    panel.Aim();
    EXPECT_TRUE(panel.aiming);
    look->OnDrag(At(520, 190));
    // The drag adds to the 3.2 degrees already turned. Its 10 px at 0.08 give 0.8, which aiming
    // divides by three times cameraf before the look sensitivity of 4 applies.
    EXPECT_NEAR(body->rotationX, 3.2f + 0.8f / (panel.cameraf * 3) * 4, 1e-3f);
}

TEST_F(TouchControlsTest, CloseStopsFiringAndTouchesUntilRest) {
    look->OnPointerDown(At(fire.x, fire.y));
    ASSERT_TRUE(look->isShoot);
    look->Close();
    EXPECT_FALSE(look->isShoot);
    EXPECT_FALSE(look->enabled());
    // Close disables the control without forgetting the finger; Rest only has to enable it again.
    EXPECT_TRUE(look->touchItem1);
    look->Rest();
    EXPECT_TRUE(look->enabled());
}

TEST_F(TouchControlsTest, ScriptedFingersWalkAndFireThroughTheScreen) {
    engine::ScriptedPointers fingers(*world);
    TouchMove& move = *TouchMove::Instance;
    fingers.Down(0, {150, 300});
    fingers.Step();
    EXPECT_TRUE(move.isDown);
    // Screen y grows downwards, so going from 300 to 200 pushes the knob up and KnobOffset.y is
    // positive. The knob is expected to stop at its radius.
    fingers.Move(0, {150, 200});
    fingers.Step();
    EXPECT_NEAR(move.moveJoys->KnobOffset.y, move.moveJoys->KnobRadius, 1e-3f);
    // The first finger stays down on the move control while the second one fires.
    fingers.Down(1, fire);
    fingers.Step();
    EXPECT_TRUE(look->isShoot);
    fingers.Up(1, fire);
    fingers.Step();
    EXPECT_FALSE(look->isShoot);
    fingers.Up(0, {150, 200});
    fingers.Step();
    EXPECT_FALSE(move.isDown);
    EXPECT_EQ(move.moveJoys->KnobOffset, Vector2(0, 0));
}

TEST_F(TouchControlsTest, ZoomSliderMapsOntoTheSniperFieldOfView) {
    PlayControll& panel = *PlayControll::Instance;
    WeaponBehaviour* gun = WeaponsManager::Instance->CurrentWeapon();
    ASSERT_NE(gun, nullptr);
    panel.CameraFovChanage(0);
    EXPECT_FLOAT_EQ(gun->zoomFov, 60);
    panel.CameraFovChanage(1);
    EXPECT_FLOAT_EQ(gun->zoomFov, 5);
    // Halfway between 60 and 5 lies 32.5, yet 32 is expected: the field of view comes out as a
    // whole number.
    panel.CameraFovChanage(0.5f);
    EXPECT_FLOAT_EQ(gun->zoomFov, 32);
}

TEST_F(TouchControlsTest, HitMarkerStaysUpAQuarterSecondAfterTheLastHit) {
    PlayControll& panel = *PlayControll::Instance;
    panel.ShootEnemy();
    EXPECT_TRUE(panel.AimpointRed->gameObject().activeSelf());
    Seconds(0.1f);
    // This hit at 0.1 s starts the quarter second anew. At 0.3 s the marker is still up, though
    // the first hit alone would have let it go at 0.25 s; at 0.4 s it is gone.
    panel.ShootEnemy();
    Seconds(0.2f);
    EXPECT_TRUE(panel.AimpointRed->gameObject().activeSelf());
    Seconds(0.1f);
    EXPECT_FALSE(panel.AimpointRed->gameObject().activeSelf());
}

TEST_F(TouchControlsTest, MapGlidesAfterReleaseAndStopsAtItsBounds) {
    engine::Object& map = world->CreateObject("Map");
    auto* touch = map.AddComponent<TouchMap>();
    touch->minX = -100;
    touch->maxX = 20;
    touch->minY = -10;
    touch->maxY = 10;
    touch->OnPointerDown(At(0, 0));
    touch->OnDrag(At(10, 0));
    Frames(1);
    // One frame of 1/60 s at a factor of 20 moves the map by 10 * 20 / 60, about 3.33.
    EXPECT_NEAR(map.transform().localPosition().x, 10 * 20.0f / 60, 1e-3f);
    // No more touch events come, so the map covers the rest by gliding, until maxX holds it at 20.
    Frames(120);
    EXPECT_FLOAT_EQ(map.transform().localPosition().x, 20);
}

}  // namespace
}  // namespace tf::testing
