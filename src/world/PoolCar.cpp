/*
 * Keeps the traffic cars in two lists, caraiNoActive for free ones and caraiActive for those
 * handed out, and moves a car between them as it leaves and returns. With three templates Awake
 * makes six cars, and GetAICar adds none.
 */
#include "world/PoolCar.h"

#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "world/AiCar.h"

#include <algorithm>

namespace tf {

void PoolCar::Awake() {
    Instance = this;
    for (const auto& original : carai) {
        if (!original) continue;
        for (int i = 0; i < kCopiesPerTemplate; ++i) {
            engine::Object& copy = engine::Instantiate(*original);
            copy.SetActive(false);
            caraiNoActive.emplace_back(&copy);
        }
    }
}

engine::Object* PoolCar::GetAICar() {
    // Cars destroyed elsewhere are dropped first, so the random pick is a live one.
    std::erase_if(caraiNoActive, [](const auto& h) { return !h; });
    if (caraiNoActive.empty()) return nullptr;
    const int pick = engine::Random::Range(0, static_cast<int>(caraiNoActive.size()));
    engine::Object* car = caraiNoActive[pick].Get();
    caraiNoActive.erase(caraiNoActive.begin() + pick);
    caraiActive.emplace_back(car);
    car->SetActive(true);
    return car;
}

void PoolCar::HideAICar(AiCar& car) {
    engine::Object* go = &car.gameObject();
    go->SetActive(false);
    std::erase_if(caraiActive, [go](const auto& h) { return h.Get() == go; });
    // Listed once only: a second entry would let the car be handed out again while in use.
    if (std::none_of(caraiNoActive.begin(), caraiNoActive.end(), [go](const auto& h) { return h.Get() == go; }))
        caraiNoActive.emplace_back(go);
}

}  // namespace tf
