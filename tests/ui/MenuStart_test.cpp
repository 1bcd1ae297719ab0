/*
 * Taps the play button at its screen position through scripted pointers and follows the scene
 * change into the battle of map 0.
 */
#include "core/GameMgr.h"
#include "engine/core/World.h"
#include "engine/input/ScriptedPointers.h"
#include "engine/ui/RectTransform.h"
#include "support/MatchTestSupport.h"
#include "ui/StartBattleButton.h"

namespace tf::testing {

class MenuStartTest : public BattleFixture {};

TEST_F(MenuStartTest, PlayButtonOpensTheBattleOfTheCurrentMap) {
    auto buttons = world->FindObjectsOfType<StartBattleButton>();
    ASSERT_EQ(buttons.size(), 1u);
    engine::ScriptedPointers fingers(*world);
    fingers.Tap(buttons.front()->btnPlay->GetComponent<engine::RectTransform>()->screenPosition());
    // The scene may take several frames to change; the limit of 300 turns a load that never
    // finishes into a failure.
    for (int i = 0; i < 300 && world->activeScene().name != "0"; ++i) Frames(1);
    EXPECT_EQ(world->activeScene().name, "0");
    Frames(2);
    ASSERT_TRUE(GameMgr::Instance);
    EXPECT_TRUE(GameMgr::Instance->gameControll);
}

}  // namespace tf::testing
