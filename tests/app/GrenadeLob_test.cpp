#include "app/GrenadeLob.h"

#include <gtest/gtest.h>

namespace tf::app {
namespace {

constexpr float kSpeed = 15;  // a hand grenade's throw, metres a second
constexpr float kGravity = 9.81f;
constexpr float kFarthest = 18;

TEST(GrenadeLobTest, ThrowsLandNearTheMarkAndAFoeOutOfRangeGetsNone) {
    struct Case {
        float distance, drop;
        std::optional<float> degrees;
    };
    const Case cases[] = {
        {15, 0, 20},                  // 225 sin(40) / 9.81 = 14.7 m
        {18, 0, 26},                  // the farthest lob stays low enough that the view keeps the ground
        {5, 1.6f, -10},               // a near foe: thrown down from the hand, as flat as it goes
        {18, 6, 3},                   // from six metres up a flat throw carries as far
        {23, 0, std::nullopt},        // 45 degrees up would reach it
        {25.7f, 0.7f, std::nullopt},  // a foe at which a lob looked 44 degrees up, at the sky
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        EXPECT_EQ(LobAngle(c.distance, c.drop, kSpeed, kGravity, kFarthest), c.degrees);
    }
}

}  // namespace
}  // namespace tf::app
