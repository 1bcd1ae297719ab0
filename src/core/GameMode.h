/*
 * Numbers the battle modes; GameMgr picks a match controller by them.
 */
#pragma once

#include <cstdint>

namespace tf {

enum class GameMode : std::int32_t { Kill = 0, Team = 1, Bomb = 2, Life = 3, Rescue = 4, Ashore = 5 };

}  // namespace tf
