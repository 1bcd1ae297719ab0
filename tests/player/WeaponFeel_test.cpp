#include "player/MoveController.h"
#include "player/WeaponBehaviour.h"
#include "player/WeaponsManager.h"
#include "support/PlayerTestSupport.h"
#include "ui/PlayControll.h"
#include "ui/TouchItem.h"
#include "ui/TouchRotate.h"

namespace tf::testing {
namespace {

// The range's player with its first weapon drawn.
class WeaponFeelTest : public PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        Load("range");
        Seconds(1);
        manager = WeaponsManager::Instance.Get();
        ASSERT_NE(manager, nullptr);
        gun = manager->CurrentWeapon();
        ASSERT_NE(gun, nullptr);
        panel = PlayControll::Instance.Get();
        ASSERT_NE(panel, nullptr);
    }
    void SwitchAndWait() {
        WeaponBehaviour* from = manager->CurrentWeapon();
        manager->Switch();
        WeaponBehaviour* to = manager->CurrentWeapon();
        Seconds(from->GetHideTime() + to->GetDrawTime() + 0.1f);
        ASSERT_TRUE(to->enabled());
    }
    // The look turn of a 10-pixel drag, as the touch area and the mouse give it.
    float LookStep() const { return TouchItem::Look({10, 0}, nullptr, nullptr).x; }

    WeaponsManager* manager = nullptr;
    WeaponBehaviour* gun = nullptr;
    PlayControll* panel = nullptr;
};

TEST_F(WeaponFeelTest, SwitchingWhileAimedStartsTheNextWeaponWithTheToggleOff) {
    const float unaimed = LookStep();
    panel->Aim();
    ASSERT_TRUE(gun->aiming);
    EXPECT_NE(LookStep(), unaimed);

    SwitchAndWait();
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
