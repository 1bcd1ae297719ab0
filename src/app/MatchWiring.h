#pragma once

namespace tf::app {

// Connects the soldier kit to the game, with the player's head hits counted by the running match.
void WireMatch();

}  // namespace tf::app
