/*
 * Loads the Menu scene twice and checks that the GameRoot of the first load survives and that the
 * second load leaves no duplicate of it or of the Ads object.
 */
#include "core/GameRoot.h"
#include "services/Ads.h"
#include "services/GameR.h"
#include "support/GameFixture.h"

namespace tf {
namespace {

class MenuSceneTest : public testing::GameFixture {};

TEST_F(MenuSceneTest, ReloadingTheMenuKeepsOneRootAndOneAdvertisingObject) {
    ASSERT_TRUE(world->LoadSceneNow("Menu"));
    Frames(2);
    GameRoot* root = GameRoot::Instance.Get();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(GameR::packageName, "com.tidefront.feb.quorvik");
    ASSERT_TRUE(world->LoadSceneNow("Menu"));
    Frames(2);
    // Compared by address: a fresh root in place of the old one would fail.
    EXPECT_EQ(GameRoot::Instance.Get(), root);
    EXPECT_EQ(world->FindObjectsOfType<GameRoot>().size(), 1u);
    EXPECT_EQ(world->FindObjectsOfType<Ads>().size(), 1u);
}

}  // namespace
}  // namespace tf
