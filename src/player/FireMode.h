#pragma once

#include <cstdint>

namespace tf {

// How a trigger pull fires. Semi fires like Auto while held, ShotgunSemi like ShotgunAuto;
// only sniper rifles release the trigger after each shot.
enum class FireMode : std::int32_t { Auto = 0, Semi = 1, Burst = 2, ShotgunSemi = 3, ShotgunAuto = 4, Throw = 5 };

// Whole magazines, or shell by shell with start, insert and stop steps.
enum class ReloadStyle : std::int32_t { BulletByBullet = 0, Magazines = 1 };

}  // namespace tf
