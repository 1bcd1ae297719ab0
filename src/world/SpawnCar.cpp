/*
 * Adds up frame time until a wait has passed, requests a car for a random road and draws the next
 * wait, even when no road or controller was there.
 */
#include "world/SpawnCar.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "world/AiCarControl.h"

namespace tf {

void SpawnCar::Update() {
    timer += engine::Time::deltaTime();
    if (timer <= resTime) return;
    if (!roadids.empty() && AiCarControl::Instance)
        AiCarControl::Instance->SpawnCar(roadids[engine::Random::Range(0, static_cast<int>(roadids.size()))]);
    timer = 0;
    resTime = static_cast<float>(engine::Random::Range(3, 5));
}

}  // namespace tf
