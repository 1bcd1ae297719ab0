/*
 * Checks the free-coin buttons, once with no video on offer and once with a video watched to its
 * end. The desktop ad script decides which case applies, and the result is read from the player's
 * coins, the toast and the visible panel.
 */
#include "core/Player.h"
#include "core/Sign.h"
#include "platform/ads/DesktopAdScript.h"
#include "support/MenuFixture.h"
#include "ui/LevelPanel.h"
#include "ui/MenuPanel.h"
#include "ui/StartPanel.h"
#include "ui/WeaponPanel.h"

#include <string>

namespace tf::testing {
namespace {

class MenuRewardsTest : public MenuFixture {
protected:
    void TearDown() override {
        // The default script is static, so the ready one is put back for later tests.
        ads::DesktopAdScript::SetDefault(ads::DesktopAdScript::Ready());
        MenuFixture::TearDown();
    }
    void ToMainMenu() {
        ASSERT_TRUE(Tap(StartPanel::Instance->btnPlay));
        ASSERT_TRUE(Tap(WeaponPanel::Instance->btnBack));
        ASSERT_TRUE(Tap(MenuPanel::Instance->sign->btnClose));
    }
};

TEST_F(MenuRewardsTest, AFreeCoinButtonWithNoVideoReadySaysSo) {
    // Set before the menu opens, so that the script is in force from the start.
    ads::DesktopAdScript::SetDefault(ads::DesktopAdScript::None());
    OpenMenu();
    ToMainMenu();
    const int coins = PlayerProxy::Instance->Coins();
    ASSERT_TRUE(Tap(MenuPanel::Instance->btnFree));
    EXPECT_EQ(Toast(), "No video is available right now");
    EXPECT_EQ(PlayerProxy::Instance->Coins(), coins);
}

TEST_F(MenuRewardsTest, AWatchedVideoPaysAndTheVisiblePanelShowsTheNewCoins) {
    OpenMenu();
    ASSERT_TRUE(Tap(StartPanel::Instance->btnPlay));
    ASSERT_TRUE(Tap(WeaponPanel::Instance->btnPlay));
    const int coins = PlayerProxy::Instance->Coins();
    ASSERT_TRUE(Tap(LevelPanel::Instance->btnFree));
    // Waits up to 1200 frames, 20 s at 60 frames a second, and stops once the coins change.
    for (int i = 0; i < 60 * 20 && PlayerProxy::Instance->Coins() == coins; ++i) Frames(1);
    ASSERT_EQ(PlayerProxy::Instance->Coins(), coins + 5000);
    EXPECT_EQ(LevelPanel::Instance->txtPlayerCoins->text, std::to_string(coins + 5000));
    EXPECT_EQ(Toast(), "Get 5000 coins");
}

}  // namespace
}  // namespace tf::testing
