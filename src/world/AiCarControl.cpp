/*
 * Keeps count of the cars on eight roads and runs the crossing on a timer. SpawnCar takes a car
 * from PoolCar and AiCar::Init lists it on its road; HideCar takes it off the list and gives it
 * back. ContainCar and SetGroupMode work through those lists, so a car missing from them gets no
 * mode change. Awake has to set Instance before a car is initialised, since Init reads it.
 */
#include "world/AiCarControl.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "world/AiCar.h"
#include "world/AiCarPath.h"
#include "world/PoolCar.h"

#include <algorithm>

namespace tf {

bool AiCarControl::Validate(engine::LoadContext& ctx) const {
    // Eight entries are not enough: one empty handle among them fails too.
    if (aipaths.size() == kRoads && std::all_of(aipaths.begin(), aipaths.end(), [](const auto& p) { return bool(p); }))
        return true;
    ctx.fieldPath.emplace_back("aipaths");
    ctx.Fail("the traffic needs eight roads");
    ctx.fieldPath.pop_back();
    return false;
}

void AiCarControl::Awake() {
    Instance = this;
    for (const auto& path : aipaths)
        if (path) path->cars.clear();
    currentPathCars = &pathcar1;
    SetOpenRoad(OpenedRoad::X);
}

AiCarPath* AiCarControl::Road(int roadId) const {
    // SetGroupMode, ContainCar and SpawnCar all test for this null.
    if (roadId < 0 || roadId >= static_cast<int>(aipaths.size())) return nullptr;
    return aipaths[roadId].Get();
}

void AiCarControl::Update() {
    timer += engine::Time::deltaTime();
    if (timer <= t) return;
    Switch();
    timer = 0;
}

void AiCarControl::Switch() {
    if (road == 1) {
        SetOpenRoad(OpenedRoad::X);
        SetGroupMode(pathcar1, true);
        SetGroupMode(pathcar0, false);
    } else {
        SetOpenRoad(OpenedRoad::Z);
        SetGroupMode(pathcar0, true);
        SetGroupMode(pathcar1, false);
    }
    if (currentPathCars == &pathcar1) {
        currentPathCars = &pathcar0;
        SetGroupMode(pathcar0, true);
    } else {
        SetGroupMode(*currentPathCars, false);
        currentPathCars = &pathcar1;
        SetGroupMode(pathcar1, true);
    }
}

void AiCarControl::SetGroupMode(const Group& group, bool drive) const {
    for (int id : group)
        if (AiCarPath* path = Road(id))
            for (const auto& car : path->cars)
                if (car) car->SetMoveType(drive ? AiMoveType::Nav : AiMoveType::Sod);
}

// Sets the blockers and the group ContainCar tests, but leaves the modes of the cars alone. With Z
// open, road is 1, the Z blocker is off and roads 0 and 1 are current.
void AiCarControl::SetOpenRoad(OpenedRoad openedRoad) {
    const bool zOpen = openedRoad == OpenedRoad::Z;
    road = zOpen ? 1 : 0;
    if (Z) Z->SetActive(!zOpen);
    if (X) X->SetActive(zOpen);
    currentPathCars = zOpen ? &pathcar0 : &pathcar1;
}

bool AiCarControl::ContainCar(const AiCar& a) const {
    for (int id : *currentPathCars)
        if (AiCarPath* path = Road(id))
            for (const auto& car : path->cars)
                if (car.Get() == &a) return true;
    return false;
}

void AiCarControl::SpawnCar(int roadid) {
    if (currentCarNum >= maxNum || !PoolCar::Instance) return;
    AiCarPath* path = Road(roadid);
    // Tested before a car is taken from the pool, because Init reads the first two way points
    // unchecked.
    if (!path || path->waypoints.size() < 2) {
        engine::Log::Errorf("AiCarControl: no road {} with two way points to spawn a car on", roadid);
        return;
    }
    engine::Object* go = PoolCar::Instance->GetAICar();
    if (!go) return;
    AiCar* car = go->GetComponent<AiCar>();
    if (!car) {
        engine::Log::Errorf("AiCarControl: car copy \"{}\" has no AiCar", go->name());
        go->SetActive(false);
        return;
    }
    car->Init(roadid);
    // Counted last, so a failed spawn uses up no place under maxNum.
    ++currentCarNum;
}

void AiCarControl::HideCar(AiCar& car) {
    bool onRoad = false;
    for (const auto& path : aipaths) {
        if (!path) continue;
        // The erase stands left of the || so that it still runs on the remaining roads after a
        // match.
        onRoad = std::erase_if(path->cars, [&car](const auto& h) { return h.Get() == &car; }) > 0 || onRoad;
    }
    // A car hidden twice (blown up at the end of its road) counts once.
    if (onRoad) --currentCarNum;
    if (PoolCar::Instance) PoolCar::Instance->HideAICar(car);
}

}  // namespace tf
