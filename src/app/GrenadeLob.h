#pragma once

#include <optional>

namespace tf::app {

// The angle above the horizontal, in whole degrees from -10 to 45, at which a grenade thrown at
// `speed` lands nearest a mark `distance` away across the ground and `drop` below the hand; none
// for a mark farther than `farthest`. Long throws look far up: one at the limit of a throw's
// reach looks 45 degrees up, where the view shows nothing but sky.
std::optional<float> LobAngle(float distance, float drop, float speed, float gravity, float farthest);

}  // namespace tf::app
