#include "support/MatchTestSupport.h"

#include <functional>
#include <string>

namespace tf::testing {
namespace {

class GameSoldierLinkTest : public BattleFixture {
protected:
    // The objects below root, root included, whose name begins with prefix.
    static int CountNamed(const engine::Transform& root, const std::string& prefix) {
        int n = root.gameObject().name().rfind(prefix, 0) == 0 ? 1 : 0;
        for (int i = 0; i < root.childCount(); ++i) n += CountNamed(root.GetChild(i), prefix);
        return n;
    }
};

TEST_F(GameSoldierLinkTest, ASoldiersShotThatHitsThePlayerHurtsAndLeavesNoMarkOnThePlayer) {
    StartBattle(1);
    // Enough to last, small enough that each hit shows in a float.
    playerHealth().CurrentHP = playerHealth().maxHP = 1e5f;
    match().RegisterPlayer();
    const float full = playerHealth().CurrentHP;
    for (int i = 0; i < 60 * 30 && full - playerHealth().CurrentHP < 30; ++i) Frames(1);
    ASSERT_GE(full - playerHealth().CurrentHP, 30) << "the soldiers did not hit the player";
    EXPECT_EQ(CountNamed(playerTransform(), "BulletMark"), 0);
}

}  // namespace
}  // namespace tf::testing
