/*
 * Works the missions panel with taps: choosing and buying maps, paging through the level buttons,
 * switching modes, setting up a team match and starting the battle. SetUp leaves each test on the
 * map page, and btnSceneNext leads on to the levels. Tests prepare levels and coins directly on
 * the current map and the player, then compare the panel with them through Grid and FrameOn. The
 * chosen map, mode and level live in MapProxy, which carries them into the battle scene.
 */
#include "core/GameMgr.h"
#include "core/Map.h"
#include "core/Player.h"
#include "engine/core/World.h"
#include "services/GameR.h"
#include "support/MenuFixture.h"
#include "ui/LevelPanel.h"
#include "ui/ShopPanel.h"
#include "ui/StartPanel.h"
#include "ui/WeaponPanel.h"

#include <string>
#include <vector>

namespace tf::testing {
namespace {

using namespace engine;

class MissionSelectionTest : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        OpenMenu();
        ASSERT_TRUE(Tap(StartPanel::Instance->btnPlay));
        ASSERT_TRUE(Tap(WeaponPanel::Instance->btnPlay));
    }
    LevelPanel& panel() { return *LevelPanel::Instance; }
    // Looked up on each call, so it follows the selection when a tap changes the current map.
    static Map& map() { return *MapProxy::Instance->currentMap; }
    // The grid as the player sees it: label, and whether the button can be pressed.
    std::vector<std::pair<std::string, bool>> Grid() {
        // A button counts as open only if it is interactable and its lock image is hidden, so a
        // disagreement between the two shows up as closed.
        std::vector<std::pair<std::string, bool>> out;
        for (int i = 0; i < panel().length; ++i)
            out.emplace_back(panel().txtLevels[static_cast<std::size_t>(i)]->text,
                             panel().btnLevels[static_cast<std::size_t>(i)]->interactable &&
                                 !Shown(panel().imgLockeds[static_cast<std::size_t>(i)]));
        return out;
    }
    // Builds a page of ten labels of which the first few are open: Expect(11, 3) means 11 to 20,
    // with 11, 12 and 13 open.
    static std::vector<std::pair<std::string, bool>> Expect(int first, int open) {
        std::vector<std::pair<std::string, bool>> out;
        for (int i = 0; i < 10; ++i) out.emplace_back(std::to_string(first + i), i < open);
        return out;
    }
    bool FrameOn(int i) {
        // The position alone is not enough, because a hidden frame may still lie on the button it
        // last marked.
        const auto frame = panel().imgCurrentLevel->transform().position();
        return Shown(panel().imgCurrentLevel) &&
               frame == panel().btnLevels[static_cast<std::size_t>(i)]->transform().position();
    }
};

TEST_F(MissionSelectionTest, TheMapPageShowsNamesPricesAndLocks) {
    EXPECT_TRUE(Shown(panel().imgGameScene));
    EXPECT_FALSE(Shown(panel().imgGamePlay));
    EXPECT_EQ(panel().txtMapName2->text, "Village Resistance");
    EXPECT_EQ(panel().txtMapPrice3->text, "2500");
    EXPECT_FALSE(Shown(panel().btnMapLocekd1));  // every map is playable at start
    ASSERT_TRUE(Tap(panel().btnMap2));
    EXPECT_EQ(map().Id(), 2);
    EXPECT_EQ(panel().imgCurrentMapBG->transform().position(), panel().btnMap2->transform().position());
}

TEST_F(MissionSelectionTest, BuyingAMapWithExactlyItsPriceUnlocksIt) {
    Map& second = *MapProxy::Instance->MapList[1];
    second.Locked(true);
    // The lock was changed behind the panel's back, so it has to be shown again to draw the lock
    // button.
    panel().Show();
    ASSERT_TRUE(Shown(panel().btnMapLocekd1));
    // One coin short of the price: the purchase must fail, leave the map locked and offer the
    // shop.
    PlayerProxy::Instance->player().Coins(2499);
    ASSERT_TRUE(Tap(panel().btnMapLocekd1));
    EXPECT_EQ(Toast(), "There's not enough coins");
    EXPECT_TRUE(Shown(ShopPanel::Instance->UIRoot));
    EXPECT_TRUE(second.Locked());
    // The shop lies over the missions and has to be closed before the lock button is tapped again.
    ASSERT_TRUE(Tap(ShopPanel::Instance->btnShopClose));

    PlayerProxy::Instance->player().Coins(2500);
    ASSERT_TRUE(Tap(panel().btnMapLocekd1));
    // Holding exactly the price is enough, and the whole sum is taken.
    EXPECT_EQ(PlayerProxy::Instance->Coins(), 0);
    EXPECT_EQ(panel().txtPlayerCoins->text, "0");
    EXPECT_FALSE(second.Locked());
    EXPECT_EQ(StoredRows()["CONST_LOCKED1"], "false");
    EXPECT_FALSE(Shown(panel().btnMapLocekd1));
    // Buying a map also makes it the current one.
    EXPECT_EQ(&map(), &second);
    EXPECT_EQ(Toast(), "The map has been unlocked");
}

TEST_F(MissionSelectionTest, LevelButtonsOpenUpToTheHighestLevelReached) {
    ASSERT_EQ(panel().length, 10);
    map().SetGameMode(static_cast<int>(GameMode::Kill));
    map().CurrentLevel(13);
    ASSERT_TRUE(Tap(panel().btnSceneNext));
    EXPECT_EQ(panel().txtLevelDes->text, "Destroy all enemies");
    // Pages count from 0 with ten levels each: level 13 is on page (13 - 1) / 10 = 1, at button
    // (13 - 1) % 10 = 2, so three buttons there are open.
    EXPECT_EQ(panel().num, 1);
    EXPECT_EQ(Grid(), Expect(11, 3));
    EXPECT_TRUE(FrameOn(2));
    ASSERT_TRUE(Tap(panel().btnLevelNext));
    EXPECT_EQ(Grid(), Expect(21, 0));
    // The frame belongs to the page of the current level and is hidden on the others.
    EXPECT_FALSE(Shown(panel().imgCurrentLevel));
    ASSERT_TRUE(Tap(panel().btnLevelPre));
    ASSERT_TRUE(Tap(panel().btnLevelPre));
    EXPECT_EQ(Grid(), Expect(1, 10));
    EXPECT_FALSE(Shown(panel().imgCurrentLevel));
    ASSERT_TRUE(Tap(panel().btnLevelPre));  // page 0 stays
    EXPECT_EQ(panel().num, 0);
    EXPECT_EQ(Grid(), Expect(1, 10));

    // Choosing a lower level keeps the highest one's place as the boundary of its page.
    ASSERT_TRUE(Tap(panel().btnLevels[4]));
    // Button 4 of page 0 stands for level 0 * 10 + 4 + 1 = 5. The highest level reached is kept
    // apart from the current one and stays at 13.
    EXPECT_EQ(map().CurrentLevel(), 5);
    EXPECT_EQ(map().MaxKillLevel(), 13);
    EXPECT_TRUE(FrameOn(4));
    ASSERT_TRUE(Tap(panel().btnLevelNext));
    ASSERT_TRUE(Tap(panel().btnLevelPre));
    EXPECT_EQ(Grid(), Expect(1, 3));
}

TEST_F(MissionSelectionTest, TheTenthLevelIsTheLastOfTheFirstPage) {
    map().SetGameMode(static_cast<int>(GameMode::Kill));
    map().CurrentLevel(10);
    ASSERT_TRUE(Tap(panel().btnSceneNext));
    // The boundary case: (10 - 1) / 10 is 0, whereas dividing 10 itself by ten would open the
    // second page.
    EXPECT_EQ(panel().num, 0);
    EXPECT_EQ(Grid(), Expect(1, 10));
    EXPECT_TRUE(FrameOn(9));
}

TEST_F(MissionSelectionTest, ChangingModeKeepsThePageShownUntilThePlayerPagesBack) {
    map().SetGameMode(static_cast<int>(GameMode::Kill));
    map().CurrentLevel(25);
    ASSERT_TRUE(Tap(panel().btnSceneNext));
    // Level 25 lies on page (25 - 1) / 10 = 2, which holds 21 to 30.
    EXPECT_EQ(panel().num, 2);
    ASSERT_TRUE(Tap(panel().btnMode2));
    EXPECT_EQ(map().Mode(), GameMode::Bomb);
    EXPECT_EQ(map().CurrentLevel(), 1);
    EXPECT_EQ(panel().txtLevelDes->text, "Dismantle the bomb and destroy all enemies");
    // The new mode stands at level 1, but the page is still the third, so none of its levels is
    // open.
    EXPECT_EQ(Grid(), Expect(21, 0));
    EXPECT_EQ(panel().imgCurrentModeBG->transform().position(), panel().btnMode2->transform().position());
}

TEST_F(MissionSelectionTest, TeamSettingsHaveFloorsAndNoCeilings) {
    // Both settings start at their floors, so the two subtracting taps below must change nothing.
    GameRoot::teamEnemyNum = 10;
    GameRoot::teamTime = 60;
    ASSERT_TRUE(Tap(panel().btnSceneNext));
    ASSERT_TRUE(Tap(panel().btnMode1));
    EXPECT_TRUE(Shown(panel().imgGameTeam));
    EXPECT_FALSE(Shown(panel().imgGameLevel));
    ASSERT_TRUE(Tap(panel().btnSubEnemyNum));
    ASSERT_TRUE(Tap(panel().btnSubTime));
    EXPECT_EQ(GameRoot::teamEnemyNum, 10);
    EXPECT_EQ(GameRoot::teamTime, 60);
    for (int i = 0; i < 14; ++i) ASSERT_TRUE(Tap(panel().btnAddTime));
    ASSERT_TRUE(Tap(panel().btnAddEnemyNum));
    // Each tap adds 5 s: 60 + 14 * 5 = 130.
    EXPECT_EQ(GameRoot::teamTime, 130);
    EXPECT_EQ(panel().txtTeamEnemyNum->text, "11");
    EXPECT_EQ(panel().txtTeamTime->text, "130s");
    EXPECT_EQ(panel().txtTeamDes->text, "Destroy 11 enemies in 130 sec");
    // These are static and outlive the test, so they are set to 16 and 120 for the tests that
    // follow.
    GameRoot::teamEnemyNum = 16;
    GameRoot::teamTime = 120;
}

TEST_F(MissionSelectionTest, PlayOpensTheBattleOfTheChosenMapModeAndLevel) {
    ASSERT_TRUE(Tap(panel().btnMap0));
    ASSERT_TRUE(Tap(panel().btnSceneNext));
    ASSERT_TRUE(Tap(panel().btnMode0));
    // Set after the mode has been chosen, because switching the mode can change the current level.
    map().CurrentLevel(3);
    ASSERT_TRUE(Tap(panel().btnPlay));
    EXPECT_EQ(GameR::gameState, GameStateWLT::GAMEPLAY);
    // Waits for the battle scene; the check after the loop fails if 300 frames were not enough.
    for (int i = 0; i < 300 && world->activeScene().name != "0"; ++i) Frames(1);
    ASSERT_EQ(world->activeScene().name, "0");
    Frames(2);
    ASSERT_TRUE(GameMgr::Instance);
    EXPECT_EQ(GameMgr::gameMode, GameMode::Kill);
    ASSERT_TRUE(GameMgr::Instance->gameControll);
    // The level chosen in the menu has to survive the change of scene.
    EXPECT_EQ(MapProxy::Instance->currentMap->CurrentLevel(), 3);
}

}  // namespace
}  // namespace tf::testing
