/*
 * Loads the menu scene and checks that reloading it leaves one root and one advertising object,
 * and that a coin reward reaches both the player's balance and the message window.
 */
#include "core/GameRoot.h"
#include "core/Player.h"
#include "services/Ads.h"
#include "services/GameInterface.h"
#include "services/GameR.h"
#include "support/GameFixture.h"
#include "ui/MessageWindow.h"

namespace tf {
namespace {

class MenuSceneTest : public testing::GameFixture {};

TEST_F(MenuSceneTest, EveryListedSceneHasItsFile) {
    // Comparing with an empty list, rather than asking whether it is empty, makes a failure print
    // the errors themselves.
    EXPECT_EQ(content->lastErrors(), std::vector<std::string>{});
    EXPECT_EQ(content->BuildList().front(), "Menu");
}

TEST_F(MenuSceneTest, ReloadingTheMenuKeepsOneRootAndOneAdvertisingObject) {
    ASSERT_TRUE(world->LoadSceneNow("Menu"));
    Frames(2);
    GameRoot* root = GameRoot::Instance.Get();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(GameR::packageName, "com.tidefront.feb.quorvik");
    ASSERT_TRUE(world->LoadSceneNow("Menu"));
    Frames(2);
    // The count alone would also pass if the new root had replaced the old one; the same pointer
    // shows that the first was kept.
    EXPECT_EQ(GameRoot::Instance.Get(), root);
    EXPECT_EQ(world->FindObjectsOfType<GameRoot>().size(), 1u);
    EXPECT_EQ(world->FindObjectsOfType<Ads>().size(), 1u);
    EXPECT_EQ(world->FindObjectsOfType<GameRoot>(true).size(), 1u);  // the copy is gone before it starts
}

TEST_F(MenuSceneTest, RewardedVideoInTheMenuPaysCoinsAndSaysSo) {
    ASSERT_TRUE(world->LoadSceneNow("Menu"));
    Frames(1);
    ASSERT_TRUE(MessageWindow::Instance);
    GameInterface::gameInterface->AddCoins(5000);
    // A fresh player holds 3000 coins, so 5000 more make 8000.
    EXPECT_EQ(PlayerProxy::Instance->Coins(), 8000);
    EXPECT_EQ(MessageWindow::Instance->txt->text, "Get 5000 coins");
    EXPECT_TRUE(MessageWindow::Instance->gameObject().activeSelf());
}

}  // namespace
}  // namespace tf
