/*
 * Runs one check over a table of game modes. For each row the factory has to make the listed
 * controller class, and HasControll has to agree with whether a warning was logged.
 */
#include "core/AnnihilateControll.h"
#include "core/AshoreControll.h"
#include "core/BombModeControll.h"
#include "core/LifeTimeControll.h"
#include "core/RescueControll.h"
#include "core/TeamControll.h"
#include "engine/core/Log.h"
#include "support/MatchTestSupport.h"

#include <typeinfo>

namespace tf::testing {

// The type is held by reference because type_info cannot be copied; typeid's objects live until
// the program ends, so the table can refer to them.
struct ModeCase {
    GameMode mode;
    const std::type_info& controller;
    bool own;  // a controller of its own; otherwise Kill's, with a warning
};

class ModeControllersTest : public BattleFixture, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(ModeControllersTest, EachModeGetsItsControllerAndTheMenusCanAskWhichHaveOne) {
    const ModeCase c = GetParam();
    // Capturing starts before the controller is made, or its warning would be missed.
    engine::LogCapture log;
    const auto controller = GameMgr::MakeControll(c.mode);
    ASSERT_NE(controller, nullptr);
    // Through a reference to the polymorphic base, typeid gives the class actually made; applied
    // to the smart pointer it would give the pointer's own type.
    const GameControll& made = *controller;
    EXPECT_EQ(typeid(made), c.controller);
    EXPECT_EQ(GameMgr::HasControll(c.mode), c.own);
    bool warned = false;
    for (const auto& e : log.Entries()) warned = warned || e.message.find("has no controller") != std::string::npos;
    EXPECT_EQ(warned, !c.own);
}

INSTANTIATE_TEST_SUITE_P(Modes, ModeControllersTest,
                         ::testing::Values(ModeCase{GameMode::Kill, typeid(AnnihilateControll), true},
                                           ModeCase{GameMode::Team, typeid(TeamControll), true},
                                           ModeCase{GameMode::Bomb, typeid(BombModeControll), true},
                                           ModeCase{GameMode::Life, typeid(LifeTimeControll), true},
                                           ModeCase{GameMode::Rescue, typeid(RescueControll), true},
                                           ModeCase{GameMode::Ashore, typeid(AshoreControll), true}));

}  // namespace tf::testing
