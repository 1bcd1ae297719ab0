/*
 * Loads the "range" scene and checks that the player arrives grounded, with two weapons equipped,
 * the current one enabled and the ammo label filled in.
 */
#include "engine/ui/Text.h"
#include "player/MoveController.h"
#include "player/WeaponBehaviour.h"
#include "player/WeaponsManager.h"
#include "support/PlayerTestSupport.h"
#include "ui/PlayControll.h"
#include "ui/TouchRotate.h"

namespace tf::testing {
namespace {

class RangeSceneTest : public PlayerFixture {};

TEST_F(RangeSceneTest, SpawnsThePlayerWithTheDefaultPairDrawn) {
    Load("range");
    Seconds(1);
    ASSERT_TRUE(MoveController::Instance);
    ASSERT_TRUE(WeaponsManager::Instance);
    WeaponsManager& manager = *WeaponsManager::Instance;
    ASSERT_EQ(manager.weaponEquipped.size(), 2u);
    EXPECT_TRUE(manager.ready);
    WeaponBehaviour* gun = manager.CurrentWeapon();
    ASSERT_NE(gun, nullptr);
    EXPECT_TRUE(gun->enabled());
    EXPECT_TRUE(MoveController::Instance->isGrounded);
    ASSERT_TRUE(PlayControll::Instance && PlayControll::Instance->txtAmmo);
    // A freshly spawned gun shows its magazine size on both sides of the slash, so the expected
    // text follows the weapon's own data.
    EXPECT_EQ(PlayControll::Instance->txtAmmo->text,
              std::to_string(gun->magazineSize) + "/" + std::to_string(gun->magazineSize));
}

}  // namespace
}  // namespace tf::testing
